set(SUITE_LIBRARIES keepfall_synth_lib nlohmann_json::nlohmann_json PkgConfig::VORBIS)
