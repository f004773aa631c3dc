# awk -v from=SECONDS -f bench/render_summary.awk FRAMES: the means of a --frame-log over the
# lines from game second `from` on (columns as the log's first line names them): frames per
# second, the CPU time per frame of the main thread and of all threads (a software driver's
# rasteriser threads included), frame, update, submission and present times, the last line's
# draw counts and the peak resident size. With -v filled=N, the same first figures again over the
# lines with at least N particles alive (a moment the log's window holds only part of). With
# -v shot=T, the line holding game second T is left out: reading back and writing a
# screenshot takes a tenth of a second or more, which no player's frame does.
!/^#/ && shot != "" && !shotSkipped && $2 >= shot { shotSkipped = 1; last = $1; next }
!/^#/ && $2 >= from {
    n++; f += $3; secs += $1 - last; fr += $5; if ($6 > frmax) frmax = $6
    up += $7; if ($8 > upmax) upmax = $8; upc += $9; if ($10 > upcmax) upcmax = $10
    sub_ += $11; subc += $13; if ($14 > subcmax) subcmax = $14
    pr += $15; draws = $16; inst = $17; part = $18; if ($19 > rss) rss = $19; cpu += $20; pcpu += $21
    if (filled > 0 && $18 >= filled) { fn++; ff += $3; fsecs += $1 - last; fcpu += $20; fpcpu += $21; ffr += $5 }
}
{ if (!/^#/) last = $1 }
END {
    if (!n) { print "  no frames logged from game second " from; exit 1 }
    printf "  %.1f fps; CPU a frame: main thread %.2f ms, all threads %.1f ms\n", f / secs, cpu / n, pcpu / n
    printf "  frame %.2f ms (worst %.1f); update %.3f ms (cpu %.3f, worst %.2f, worst cpu %.2f)\n", fr / n, frmax, up / n, upc / n, upmax, upcmax
    printf "  draw submission %.2f ms (cpu %.2f, worst cpu %.1f); present %.2f ms\n", sub_ / n, subc / n, subcmax, pr / n
    if (fn) printf "  heaviest seconds (%d+ particles alive): %.1f fps, frame %.2f ms; CPU a frame: main thread %.2f ms, all threads %.1f ms; %d frames over %.0f s\n", filled, ff / fsecs, ffr / fn, fcpu / fn, fpcpu / fn, ff, fsecs
    printf "  %d frames over %.0f s; last frame %d draw calls, %d instances, %d particles; peak resident %.1f MB\n", f, secs, draws, inst, part, rss / 1024
}
