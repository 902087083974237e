set(SUITE_LIBRARIES keepfall_home)
