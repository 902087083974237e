set(BENCH_LIBRARIES keepfall_tower)
