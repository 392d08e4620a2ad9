# Every third-party dependency, found once for the whole tree. All come from Debian's packages
# (see scripts/packages.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LMDB REQUIRED IMPORTED_TARGET lmdb)
find_package(FlatBuffers REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(SQLite3)
find_package(Threads REQUIRED)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Concurrent Network Gui Qml Quick QuickControls2 Widgets
                                         Charts WebEngineQuick Test QuickTest)
qt_standard_project_setup()

if(QUORVEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QUORVEL_BUILD_BENCH)
  find_package(benchmark)
endif()

# flatbuffers' package exports the static library under one of two names.
if(TARGET flatbuffers::flatbuffers_shared)
  set(QUORVEL_FLATBUFFERS flatbuffers::flatbuffers_shared)
else()
  set(QUORVEL_FLATBUFFERS flatbuffers::flatbuffers)
endif()
