# SmokeCheck.cmake: runs `zubi_bench --quick` and checks its BENCH line: every field there, the
# player at the display pressed creatures and saw them struck and the countdown move, and no
# audio thread is left at the menu. Not the goals.
# Usage: cmake -DBENCH=path/to/zubi_bench -P SmokeCheck.cmake
execute_process(COMMAND ${BENCH} --quick
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 80)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zubi_bench --quick failed (${rc}):\n${out}\n${err}")
endif()
string(REGEX MATCH "BENCH ({[^\n]*})" line "${out}")
if(NOT line)
  message(FATAL_ERROR "no BENCH line in:\n${out}")
endif()
set(json "${CMAKE_MATCH_1}")

function(field out)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error)
    message(FATAL_ERROR "BENCH line lacks ${ARGN}: ${error}\n${json}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(key mode cores cpu_model load_before load_after goals)
  field(value ${key})
endforeach()
foreach(key wake_cost_us wake_cost_pct audio_period_ms menu_cpu_pct menu_no_audio_thread splash_median_ms splash_max_ms
    splash_mapped_ms splash_failures soak_rss_first_mb soak_rss_last_mb soak_rss_growth_mb)
  field(value run this_run ${key})
endforeach()
foreach(variant project_idle project_loaded spinning_idle spinning_loaded)
  foreach(key tick_median_ms tick_p99_ms tick_max_ms tick_min_ms tick_late_median_ms tick_late_p99_ms
      tick_work_median_ms tick_work_max_ms ticks event_steps_per_tick cpu_process_pct cpu_game_pct cpu_ratio
      presses hits label_median_ms label_p99_ms strike_buffer_median_ms strike_buffer_p99_ms strike_buffer_samples
      probe_late_p99_ms probe_late_max_ms load_cores other_cores steal_cores peak_rss_mb)
    field(value loops ${variant} ${key})
  endforeach()
endforeach()
foreach(key presses_per_s hits cpu_game_pct cpu_game_dummy_pct cpu_server_pct tick_median_ms tick_p99_ms
    tick_min_ms label_median_ms label_p99_ms onset_median_ms onset_p99_ms onset_heard onset_timed attack_whole
    attack_missing_median attack_missing_max start_onset_max_ms start_heard start_hits peak_rss_mb quit_ms
    menu_cpu_pct menu_no_audio_thread menu_no_stream menu_sink_suspended menu_server_pct)
  field(value played dummy ${key})
endforeach()
foreach(key loops.tick_median_ms loops.tick_p99_ms loops.tick_min_ms loops.cpu_ratio loops.label_p99_ms
    loops.strike_buffer_p99_ms loops.peak_rss_mb played.presses_per_s played.cpu_game_dummy_pct played.peak_rss_mb
    played.menu_cpu_pct played.menu_no_audio_thread run.menu_cpu_pct run.menu_no_audio_thread run.splash_max_ms)
  field(value goals ${key})
endforeach()

# The player found the real binary's board, pressed rising creatures and saw them struck, saw
# the countdown move, and the game ended when its window was closed.
field(hits played dummy hits)
field(tick played dummy tick_median_ms)
field(quit played dummy quit_ms)
if(NOT hits GREATER 0 OR tick STREQUAL "null" OR quit STREQUAL "null")
  message(FATAL_ERROR "the player did not play the game: hits ${hits}, tick ${tick}, quit ${quit}\n${out}")
endif()
# In this process, the strike device's output reached the tap (a few creatures rise in a quick
# game's ticks; in all four games together, always some).
set(strikes 0)
foreach(variant project_idle project_loaded spinning_idle spinning_loaded)
  field(n loops ${variant} strike_buffer_samples)
  math(EXPR strikes "${strikes} + ${n}")
endforeach()
if(NOT strikes GREATER 0)
  message(FATAL_ERROR "no strike was heard from the mixer:\n${out}")
endif()
# The strike device has closed three seconds after the last game, and the real binary opens
# none at the menu.
field(own run this_run menu_no_audio_thread)
field(real played dummy menu_no_audio_thread)
if(NOT own EQUAL 1 OR NOT real EQUAL 1)
  message(FATAL_ERROR "an audio thread runs at the menu: ${json}")
endif()
message(STATUS "BENCH line complete")
