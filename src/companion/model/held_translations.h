// Whether the supports hold the structure along every global axis it can
// move along: a model that nothing holds in one translation (a beam on two
// rollers) passes the data check and fails only in the analysis, where the
// pivot tells one node's freedom and not why. Rotations are left to the
// analysis: two pins hold a rotation between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "companion/model/job_model.h"

// The BOUN CONDS rows of the job open now, cells as typed.
CellRows JobSupportRows();

// The components (1..DofPerNode of the profile in use) that are a
// translation which no row of supports restrains or holds on a spring.
std::vector<int> UnheldTranslations(const CellRows& supports);

// What the check warns of such a component: "no support holds δx; the whole
// structure is free to move along x".
std::string UnheldTranslationText(int component);

// What the companion adds to a pivot that failed at node's component: the
// freedom named as the programs' tables name it and what to do.
std::string FreeFreedomText(int32_t node, int component);
