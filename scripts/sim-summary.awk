# Sums up the lines of vantor-sim, for the figures in the README:
#   build/release/vantor-sim --battles 2400 --jobs 8 | awk -f scripts/sim-summary.awk

# The value of a number or text field of the line, without its quotes.
function field(name) {
    if (!match($0, "\"" name "\":[^,]*")) return ""
    value = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
    gsub(/"/, "", value)
    return value
}

{
    hero = field("hero")
    result = field("result")
    played[hero]++
    if (result == "win") {
        wins++
        won[hero]++
    }
    if (result == "timeout") timeouts++
    if ($0 !~ /"violations":\[\]/) broken++
    seconds[++battles] = field("seconds") + 0
}

END {
    if (!battles) exit 1
    lowest = 100
    highest = 0
    for (hero in played) {
        share = 100 * won[hero] / played[hero]
        if (share < lowest) lowest = share
        if (share > highest) highest = share
    }
    # Insertion sort: mawk has no sort of its own, and a few thousand battles take a moment.
    for (i = 2; i <= battles; i++) {
        kept = seconds[i]
        for (j = i - 1; j > 0 && seconds[j] > kept; j--) seconds[j + 1] = seconds[j]
        seconds[j + 1] = kept
    }
    middle = int((battles + 1) / 2)
    median = battles % 2 ? seconds[middle] : (seconds[middle] + seconds[middle + 1]) / 2
    printf "%d battles: %.1f%% won, each hero %.0f to %.0f%%; median %.1f minutes; %.2f%% timed out; %d broke a rule\n",
           battles, 100 * wins / battles, lowest, highest, median / 60, 100 * timeouts / battles, broken
}
