set(SUITE_LIBRARIES nlohmann_json::nlohmann_json)
