# Puts a "Resources" link to ${TESSAVO_RESOURCES} where this directory's
# executables are written, at configure time.
function(tessavo_link_resources)
  set(out_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  if(NOT out_dir)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  file(MAKE_DIRECTORY ${out_dir})
  file(CREATE_LINK ${TESSAVO_RESOURCES} ${out_dir}/Resources RESULT result SYMBOLIC)
  if(NOT result EQUAL 0)
    message(WARNING "Cannot link ${out_dir}/Resources to ${TESSAVO_RESOURCES}: ${result}")
  endif()
endfunction()
