# Generating 1,000 policies into 5,000 files, against copying those files, the least that writing them can cost, and
# against GNU m4 run once per policy on the same macros; and 4,000 and 16,000 policies, against a quarter as many.
load_sample
make_policies 1000
measure empty_output "$host" --script generar.script
ours=$ms
[[ $(ls dll | wc -l) == 5000 && ! -s RRU.TXT ]]
memory 'Generator: memory for 1,000 policies' 100
no_copy() { rm -rf copy; }
measure no_copy cp -r dll copy
ratio 'Generator: 1,000 policies / cp -r of the files they write' "$ours" "$ms" ms 2
measure empty_output sh -c 'for policy in m4/*.in; do m4 macros.m4 $policy >dll/${policy#m4/}; done'
ratio 'Generator: 1,000 policies / m4 once per policy' "$ours" "$ms" ms 0.33

make_policies 4000
measure empty_output "$host" --script generar.script
ratio 'Generator: 4,000 policies / 1,000' "$ms" "$ours" ms 4
ours=$ms

make_policies 16000
measure empty_output "$host" --script generar.script
[[ $(ls dll | wc -l) == 80000 && ! -s RRU.TXT ]]
ratio 'Generator: 16,000 policies / 4,000' "$ms" "$ours" ms 4
