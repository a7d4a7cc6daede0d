# clang has no code page 932 execution character set, so a fuzzing build compiles copies of the
# plug-in's files whose literals already hold code page 932 bytes (see cp932_literals.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Copies every .cpp and .h below `source_dir` into `mirror_dir`, converted, at build time.
# `out_var` receives the copies.
function(quillmark_cp932_mirror source_dir mirror_dir out_var)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/cp932_literals.py)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.cpp ${source_dir}/*.h)
  set(copies)
  foreach(file IN LISTS files)
    get_filename_component(folder ${mirror_dir}/${file} DIRECTORY)
    add_custom_command(OUTPUT ${mirror_dir}/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND Python3::Interpreter ${script} ${source_dir}/${file} ${mirror_dir}/${file}
      DEPENDS ${source_dir}/${file} ${script}
      VERBATIM)
    list(APPEND copies ${mirror_dir}/${file})
  endforeach()
  set(${out_var} ${copies} PARENT_SCOPE)
endfunction()
