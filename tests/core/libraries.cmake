set(SUITE_LIBRARIES keepfall_core)
