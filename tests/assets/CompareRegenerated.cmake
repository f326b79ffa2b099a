# CompareRegenerated.cmake: runs the asset generator into OUT and fails unless every file
# equals the committed one in ASSETS byte for byte (the generator is deterministic, so a
# difference means the art was changed without regenerating, or lost its fixed seeds).
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${rc}")
endif()
foreach(name IN LISTS FILES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ASSETS}/${name} ${OUT}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "${name} differs from a fresh run: run the regenerate-assets target")
  endif()
endforeach()
