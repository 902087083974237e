# keepfall_journey's recorder and replayer pull in the whole game, and clang 14 cannot build its
# desktop adverts (src/services/desktop_ad_provider.cpp) with the fuzz flags; the reader and the
# writer are one file that needs no more than the core.
add_library(keepfall_journey_text STATIC ${CMAKE_SOURCE_DIR}/src/journey/journey.cpp)
target_link_libraries(keepfall_journey_text PUBLIC keepfall_core keepfall_engine nlohmann_json::nlohmann_json)
set(FUZZ_LIBRARIES keepfall_journey_text)
