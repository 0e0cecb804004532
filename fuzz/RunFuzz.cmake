# Runs one fuzz target for a fixed number of executions from its seeds and regression inputs.
# What it adds to the corpus goes to a scratch folder, so the seeds stay as the build made them.
# Usage: cmake -DFUZZER=<exe> -DRUNS=<n> -DSEEDS=<dir> -DFIXTURES=<dir> -DSUPPRESSIONS=<file>
#              -DWORK=<dir> -P RunFuzz.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
set(corpora ${WORK}/corpus ${SEEDS})
if(IS_DIRECTORY ${FIXTURES})
  list(APPEND corpora ${FIXTURES})
endif()
set(ENV{LSAN_OPTIONS} "suppressions=${SUPPRESSIONS}")
# A fixed seed: the same executions every time. No input may take 512 MiB in one allocation
# (the largest picture a loader accepts takes 256 MiB) or a minute to run.
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -malloc_limit_mb=512 -timeout=60
                        -artifact_prefix=${WORK}/artifacts/ ${corpora}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK}/artifacts")
endif()
