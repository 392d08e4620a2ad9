# Sizes the build's parallel jobs to the machine it is configured on, so that a cold build never
# runs out of memory, whatever the number of cores: Ninja's default starts a job per core, and a
# compile job takes up to QUORVEL_COMPILE_JOB_MB and a link up to QUORVEL_LINK_JOB_MB: the heaviest
# that scripts/build-profile measures (tu_peak_mb_max, link_peak_mb_max) with a margin. Raise them
# when a heavier unit appears.
set(QUORVEL_COMPILE_JOB_MB 1536 CACHE STRING "Peak memory of the heaviest compile job, in MiB")
set(QUORVEL_LINK_JOB_MB 1024 CACHE STRING "Peak memory of the heaviest link job, in MiB")
set(QUORVEL_BUILD_JOBS 0 CACHE STRING "Compile jobs at once; 0 sizes them from the memory and cores")
set(QUORVEL_FUZZ_BUILD_JOBS 2)

if(CMAKE_GENERATOR MATCHES "Ninja")
  cmake_host_system_information(RESULT _available_mb QUERY AVAILABLE_PHYSICAL_MEMORY)
  cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
  # The cores this process may run on (taskset, a container's CPU set), which CMake's count ignores.
  execute_process(COMMAND nproc OUTPUT_VARIABLE _usable_cores OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET RESULT_VARIABLE _nproc_failed)
  if(NOT _nproc_failed AND _usable_cores GREATER 0 AND _usable_cores LESS _cores)
    set(_cores ${_usable_cores})
  endif()
  # Room for the system and the build tool, for the fuzz targets' own build (clang, up to 512 MiB a
  # job) and for the links that run beside the compiles.
  if(_cores LESS_EQUAL 4)
    set(QUORVEL_FUZZ_BUILD_JOBS 1)
  endif()
  math(EXPR _usable_mb "${_available_mb} - 512 - ${QUORVEL_FUZZ_BUILD_JOBS} * 512")
  math(EXPR _four_compiles_mb "4 * ${QUORVEL_COMPILE_JOB_MB}")
  set(_link_jobs 1)
  if(_usable_mb GREATER_EQUAL _four_compiles_mb)
    set(_link_jobs 2)
  endif()
  if(QUORVEL_BUILD_JOBS GREATER 0)
    set(_compile_jobs ${QUORVEL_BUILD_JOBS})
  else()
    math(EXPR _compile_jobs "(${_usable_mb} - ${_link_jobs} * ${QUORVEL_LINK_JOB_MB}) / ${QUORVEL_COMPILE_JOB_MB}")
    if(_compile_jobs GREATER _cores)
      set(_compile_jobs ${_cores})
    elseif(_compile_jobs LESS 1)
      set(_compile_jobs 1)
    endif()
  endif()
  set_property(GLOBAL PROPERTY JOB_POOLS quorvel_compile=${_compile_jobs} quorvel_link=${_link_jobs})
  set(CMAKE_JOB_POOL_COMPILE quorvel_compile)
  set(CMAKE_JOB_POOL_LINK quorvel_link)
  message(STATUS "Build jobs: ${_compile_jobs} compile, ${_link_jobs} link, ${QUORVEL_FUZZ_BUILD_JOBS} fuzz "
                 "(${_available_mb} MiB available, ${_cores} cores)")
endif()

# quorvel_unity_build(<target>...)
# Compiles the targets' sources four to a unit, in the order the target lists them (QUORVEL_UNITY_BUILD
# OFF: a unit per source). For targets of light units only (a few hundred MB each), whose time goes
# mostly to parsing the same standard, Qt and domain headers; the heavy ones keep a unit per source so
# that no unit outgrows QUORVEL_COMPILE_JOB_MB. Their sources share a unit's names: no `using namespace`
# outside a function.
function(quorvel_unity_build)
  if(QUORVEL_UNITY_BUILD)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
  endif()
endfunction()
