set(BENCH_LIBRARIES keepfall_core)
