#pragma once

// The IP scanner's hand-over of many ticked responders while the machine's name server drops
// every query: the longest stretch without an event-loop turn. The figure comes from a copy of
// the benchmark in a private network and mount namespace of its own (unshare, root), whose
// resolv.conf names a loopback address where nothing answers.
namespace handoverbench {

// The argument that makes the copy run the hand-over.
inline constexpr char kChildArgument[] = "--hand-over-beside-a-silent-name-server";

// Starts the copy and passes its figures on; false when the hand-over did not end as it
// should (a skip where namespaces cannot be made is no failure). `aimMs` is the aim the
// figure is set beside.
bool printFigure(int aimMs);

// The copy's own part; its exit code.
int runInNamespace(int argc, char** argv);

} // namespace handoverbench
