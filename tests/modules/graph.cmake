# A two-module graph for the include check's own test: high depends on low, never the reverse.
set(module_of_game/low low)
set(module_of_game/high high)
set(reach_low low)
set(reach_high high low)
set(files_low game/low/low.h)
set(files_high game/high/high.h)
set(modules low high)
