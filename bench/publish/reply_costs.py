# SPDX-License-Identifier: GPL-3.0-or-later
"""What each reply of a run cost: reads the test server's --timing log (the moment each
command came, by connection) and charges the time from one command to the next on the
same connection to the first of them: its reply's wait, and whatever the client did
before it sent the next command (for STOR the transfer and both of its replies).

Prints, for the connections that stored files and for those that only renamed (a sending
connection's companion), the connection time by command per file sent, and the run's
phases: from the first command to the first STOR (logins, folders), the stores, and from
the last reply of a store to the last command (the last renames, the goodbyes).

    reply_costs.py TIMING_LOG FILES [LABEL]
"""
import collections
import sys


def main():
    path, files = sys.argv[1], int(sys.argv[2])
    label = sys.argv[3] if len(sys.argv) > 3 else "run"
    by_session = collections.defaultdict(list)
    with open(path) as log:
        for line in log:
            parts = line.split()
            if len(parts) >= 3:
                by_session[parts[1]].append((float(parts[0]), parts[2].upper()))
    if not by_session:
        print("  %s: no commands logged" % label)
        return
    first = min(c[0][0] for c in by_session.values())
    last = max(c[-1][0] for c in by_session.values())
    stores = sorted(t for c in by_session.values() for t, verb in c if verb == "STOR")
    roles = {"storing": collections.Counter(), "renaming only": collections.Counter()}
    counts = {"storing": 0, "renaming only": 0}
    store_ends = []
    for commands in by_session.values():
        verbs = {verb for _, verb in commands}
        role = "storing" if "STOR" in verbs else "renaming only" if "RNFR" in verbs else None
        if role is None:
            continue
        counts[role] += 1
        for (t, verb), (t_next, _) in zip(commands, commands[1:]):
            roles[role][verb] += t_next - t
            if verb == "STOR":
                store_ends.append(t_next)
    print("  %s: %.2f s from the first command to the last, %d files" % (label, last - first, files))
    if stores:
        print("    before the first STOR (logins, folders): %.2f s; the stores: %.2f s; after the last store: %.2f s"
              % (stores[0] - first, max(store_ends or stores) - stores[0], last - max(store_ends or stores)))
    for role, costs in roles.items():
        if not counts[role]:
            continue
        total = sum(costs.values())
        shown = " ".join("%s %.3f" % (verb, seconds / files)
                         for verb, seconds in sorted(costs.items(), key=lambda kv: -kv[1]) if seconds / files >= 0.0005)
        print("    %d connections %s, seconds of connection time a file: %s (all: %.3f)"
              % (counts[role], role, shown, total / files))


if __name__ == "__main__":
    main()
