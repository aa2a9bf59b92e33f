// Marks the symbols a module shows its host; everything else stays hidden.
#pragma once

#define VORK_EXPORT __attribute__((visibility("default")))
