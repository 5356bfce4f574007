# The program's folders as layers. orva_layer(NAME [USES FOLDER...]) makes the static
# library orva_NAME from NAME/*.cpp, linked with the libraries of the folders it uses.
# Its include path is a folder of the build tree that holds links to NAME and to those
# folders only: an #include "app/..." in a file of a layer that may not use app/ finds
# no such file and the build stops there. A probe compiled with each layer's include
# path checks, in every build, that the path shows exactly what the layer may use.

set(ORVA_LAYER_FOLDERS platform ui tray wallpaper library panel app)

# Links `link` to `target`, or on a Windows host that may not make symbolic links
# without extra rights, a directory junction (which needs none).
function(orva_link_folder target link)
  file(CREATE_LINK ${target} ${link} SYMBOLIC RESULT failed)
  if(failed AND CMAKE_HOST_WIN32)
    file(TO_NATIVE_PATH ${target} native_target)
    file(TO_NATIVE_PATH ${link} native_link)
    execute_process(COMMAND cmd /c mklink /J ${native_link} ${native_target}
                    OUTPUT_QUIET RESULT_VARIABLE failed)
  endif()
  if(failed)
    message(FATAL_ERROR "cannot link ${link} to ${target}: ${failed}")
  endif()
endfunction()

# The layer's include folder: links to its own folder and the folders it uses, and
# nothing else (a link left from an earlier layout is removed; file(REMOVE) takes the
# link, never what it points to).
function(orva_layer_include_dir name allowed out)
  set(stage ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${stage})
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${stage} ${stage}/*)
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST allowed)
      file(REMOVE ${stage}/${entry})
    endif()
  endforeach()
  foreach(folder IN LISTS allowed)
    if(NOT EXISTS ${stage}/${folder})
      orva_link_folder(${CMAKE_SOURCE_DIR}/${folder} ${stage}/${folder})
    endif()
  endforeach()
  set(${out} ${stage} PARENT_SCOPE)
endfunction()

# A source that checks with __has_include which folders the include path shows: each
# folder of the program is looked for through one header of it.
function(orva_layer_probe name allowed include_dir)
  set(probe ${CMAKE_BINARY_DIR}/layers/${name}-probe.cpp)
  set(text "// Generated: which folders the include path of layer ${name} shows.\n")
  foreach(folder IN LISTS ORVA_LAYER_FOLDERS)
    file(GLOB headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(SORT headers)
    list(GET headers 0 header)
    if(folder IN_LIST allowed)
      string(APPEND text "#if !__has_include(\"${header}\")\n"
                         "#error \"layer ${name} cannot see ${folder}/, which it may use\"\n"
                         "#endif\n")
    else()
      string(APPEND text "#if __has_include(\"${header}\")\n"
                         "#error \"layer ${name} sees ${folder}/, which it may not use\"\n"
                         "#endif\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${probe} CONTENT "${text}")
  add_library(orva_${name}_layer_probe OBJECT ${probe})
  target_include_directories(orva_${name}_layer_probe PRIVATE ${include_dir})
endfunction()

function(orva_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" USES)
  set(allowed ${name} ${layer_USES})
  orva_layer_include_dir(${name} "${allowed}" include_dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
  add_library(orva_${name} STATIC ${sources})
  # Public: a user of this layer may use everything the layer may use.
  target_include_directories(orva_${name} PUBLIC ${include_dir})
  foreach(used IN LISTS layer_USES)
    target_link_libraries(orva_${name} PUBLIC orva_${used})
  endforeach()
  orva_layer_probe(${name} "${allowed}" ${include_dir})
endfunction()
