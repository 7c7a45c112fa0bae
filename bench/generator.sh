# Generating 1,000 policies into 5,000 files, against GNU m4 run once per policy on the same macros.
cp -r "$root"/examples/nomina/. .
cat carga/[12]0-*.script >load.script
"$host" --script load.script >/dev/null

make_policies() {
  mkdir -p m4
  awk -v policies="$1" -f "$root/bench/generator-input.awk"
  sqlite3 quor.db <policies.sql
}
empty_output() { rm -rf dll && mkdir dll; }

make_policies 1000
measure empty_output "$host" --script generar.script
ours=$ms
[[ $(ls dll | wc -l) == 5000 && ! -s RRU.TXT ]]
memory 'Generator: memory for 1,000 policies' 100
measure empty_output sh -c 'for policy in m4/*.in; do m4 macros.m4 $policy >dll/${policy#m4/}; done'
ratio 'Generator: 1,000 policies / m4 once per policy' "$ours" "$ms" ms 0.33

make_policies 4000
measure empty_output "$host" --script generar.script
ratio 'Generator: 4,000 policies / 1,000' "$ms" "$ours" ms 5
