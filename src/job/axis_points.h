// The points of the axis symbol, kept in the co-ordinate file right after
// the last node so that the projection treats them as nodes.
#pragma once

// With nodes in the job: record NodeCount + 1 the origin (all cells empty)
// and records NodeCount + 1 + i, i = 1..AxisPoints, with cell i holding
// 0.1 * ModelSize as Str(x:8) gives it. Write failures are reported.
void WriteAxisPoints();
