# SmokeCheck.cmake: runs `zubi_bench --quick` and checks that its BENCH line has every field.
# Usage: cmake -DBENCH=path/to/zubi_bench -P SmokeCheck.cmake
execute_process(COMMAND ${BENCH} --quick
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 50)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zubi_bench --quick failed (${rc}):\n${out}\n${err}")
endif()
string(REGEX MATCH "BENCH ({[^\n]*})" line "${out}")
if(NOT line)
  message(FATAL_ERROR "no BENCH line in:\n${out}")
endif()
set(json "${CMAKE_MATCH_1}")

set(top mode platform level cores cpu_model audio_driver audio_frequency audio_buffer_frames
  audio_period_ms wake_cost_us load_processes load_cores cpu_ratio_idle cpu_ratio_loaded splash_method
  splash_median_ms splash_max_ms splash_runs peak_rss_mb menu_dummy pulse goals)
set(loop games ticks tick_median_ms tick_p99_ms tick_max_ms tick_min_ms tick_late_median_ms tick_late_p99_ms tick_work_median_ms
  tick_work_max_ms cpu_cores cpu_process_cores presses hits label_median_ms label_p99_ms label_samples
  strike_buffer_median_ms strike_buffer_p99_ms strike_buffer_samples event_steps
  machine_busy_cores probe_late_p99_ms probe_late_max_ms load_cores other_cores steal_cores cpu_by_thread_cores peak_rss_mb)
set(goals tick_median tick_p99 tick_min cpu cpu_ratio label_p99 strike_buffer_p99 splash peak_memory
  menu_cpu menu_no_audio_thread menu_sink_suspended menu_server_cpu pulse_cpu pulse_server_cpu pulse_onset_p99)

foreach(key IN LISTS top)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${key})
  if(error)
    message(FATAL_ERROR "BENCH line lacks ${key}: ${error}\n${json}")
  endif()
endforeach()
foreach(variant project_idle project_loaded spin_idle spin_loaded)
  foreach(key IN LISTS loop)
    string(JSON value ERROR_VARIABLE error GET "${json}" ${variant} ${key})
    if(error)
      message(FATAL_ERROR "BENCH line lacks ${variant}.${key}: ${error}\n${json}")
    endif()
  endforeach()
endforeach()
foreach(key IN LISTS goals)
  string(JSON value ERROR_VARIABLE error GET "${json}" goals ${key})
  if(error)
    message(FATAL_ERROR "BENCH line lacks goals.${key}: ${error}\n${json}")
  endif()
endforeach()
foreach(key seconds cpu_process_cores audio_thread threads_alive)
  string(JSON value ERROR_VARIABLE error GET "${json}" menu_dummy ${key})
  if(error)
    message(FATAL_ERROR "BENCH line lacks menu_dummy.${key}: ${error}\n${json}")
  endif()
endforeach()
# A quick run starts no sound server: the at-rest menu must show no audio thread even so.
string(JSON audio ERROR_VARIABLE error GET "${json}" menu_dummy audio_thread)
if(NOT audio STREQUAL "OFF")
  message(FATAL_ERROR "an audio thread runs at the menu: ${json}")
endif()
message(STATUS "BENCH line complete")
