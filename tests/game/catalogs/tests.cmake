# The fuzz targets' bodies also run over their corpora as ordinary tests.
target_sources(streetline_tests PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_csv.cpp ${PROJECT_SOURCE_DIR}/fuzz/fuzz_localization.cpp)
target_compile_definitions(streetline_tests PRIVATE STREETLINE_FUZZ_CORPUS="${PROJECT_SOURCE_DIR}/fuzz/corpus")
