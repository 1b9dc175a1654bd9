// The sample house: a small two-storey detached house on a floor-insulated foundation, drawn
// into a project document through the document's own editing operations.
#pragma once

#include <string>

class CTamselCadDoc;

// Plan of the house (metres; x to the east, y to the north, north up; each level's z from its
// own base):
//
//   level 0 "床下" (0.5 high): the underfloor space, and the entrance (玄関) in the south-west
//     corner, x 0-2, y 0-2, on an earth floor, closed by foundations;
//   level 1 "1階" (2.9): hall x 0-3 y 0-3 (above the entrance and part of the underfloor),
//     Japanese room x 0-3 y 3-6, living-dining-kitchen x 3-8 y 0-6; floors over the underfloor
//     (none over the entrance), the front door and three windows;
//   level 2 "2階" (2.7): upper hall x 0-3 y 0-3, three bedrooms; two windows;
//   level 3 "小屋裏" (2.25): a gable roof of slope 7.5 in 10 with its ridge along y = 3; over
//     the upper hall the roof is its ceiling (a vaulted hall with a roof window), everywhere
//     else an attic space lies over ceilings.
//
// `doc` must be a new document with its workbook imported (the thermal specs and bridge masters
// are taken from its lists). False, with the reason in `error`, at the first refusal.
bool DrawSampleHouse(CTamselCadDoc& doc, std::string& error);
