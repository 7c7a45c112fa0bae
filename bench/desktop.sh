# Generating 2,000 policies under real windows, on an X server with a window manager, against the same script with none.
"$root/tools/install-packages" xvfb openbox
load_sample
make_policies 2000

measure empty_output "$host" --script generar.script
scripted=$ms

exec {server}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 2>/dev/null)
server_process=$!
read -r -u "$server" number
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
read -r < <(exec openbox --startup 'echo ready' 2>/dev/null)
measure empty_output "$host" --script generar.script --widgets
kill "$server_process"
[[ $(ls dll | wc -l) == 10000 ]]
ratio 'Desktop: generating 2,000 policies on an X server / scripted' "$ms" "$scripted" ms 1.25
