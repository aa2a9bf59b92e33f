/* Marks the symbols a module shows its host; everything else stays hidden. */
#pragma once

#ifdef _WIN32
#define VORK_EXPORT __declspec(dllexport)
#else
#define VORK_EXPORT __attribute__((visibility("default")))
#endif
