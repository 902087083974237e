set(SUITE_LIBRARIES keepfall_tower)
