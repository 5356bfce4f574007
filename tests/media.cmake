# Small video and audio clips made with ffmpeg at build time, for the tests that play
# real media. Each clip is one orva_test_clip() line: its file name, then the ffmpeg
# arguments between the input and the output. Tests find the folder through
# ORVA_TEST_MEDIA_DIR (the Windows form of the path, as Wine maps / to Z:\).
set(ORVA_TEST_MEDIA_DIR ${CMAKE_BINARY_DIR}/test-media)
file(MAKE_DIRECTORY ${ORVA_TEST_MEDIA_DIR})
find_program(ORVA_FFMPEG ffmpeg)
if(NOT ORVA_FFMPEG)
  message(WARNING "ffmpeg not found: tests that play media will be skipped")
endif()

set(ORVA_TEST_MEDIA_FILES)
set(ORVA_SOLID_VIDEO -c:v libx264 -pix_fmt yuv420p -r 25)

function(orva_test_clip name)
  set(output ${ORVA_TEST_MEDIA_DIR}/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${ORVA_FFMPEG} -y -hide_banner -loglevel error ${ARGN} ${output}
    DEPENDS ${CMAKE_CURRENT_LIST_FILE}
    VERBATIM)
  set(ORVA_TEST_MEDIA_FILES ${ORVA_TEST_MEDIA_FILES} ${output} PARENT_SCOPE)
endfunction()

# A file whose content the test spells out (empty, or bytes that are no media at all).
function(orva_test_file name content)
  set(output ${ORVA_TEST_MEDIA_DIR}/${name})
  file(CONFIGURE OUTPUT ${output} CONTENT "${content}")
endfunction()

if(ORVA_FFMPEG)
  orva_test_clip(red-1s.mp4 -f lavfi -i color=c=red:s=320x240:d=1 ${ORVA_SOLID_VIDEO})
  orva_test_clip(green-1s.mp4 -f lavfi -i color=c=lime:s=320x240:d=1 ${ORVA_SOLID_VIDEO})
  orva_test_clip(blue-1s.mp4 -f lavfi -i color=c=blue:s=320x240:d=1 ${ORVA_SOLID_VIDEO})
  orva_test_clip(red-3s.mp4 -f lavfi -i color=c=red:s=320x240:d=3 ${ORVA_SOLID_VIDEO})
  orva_test_clip(green-3s.mp4 -f lavfi -i color=c=lime:s=320x240:d=3 ${ORVA_SOLID_VIDEO})
  orva_test_clip(blue-3s.mp4 -f lavfi -i color=c=blue:s=320x240:d=3 ${ORVA_SOLID_VIDEO})
  orva_test_clip(green-20s.mp4 -f lavfi -i color=c=lime:s=320x240:d=20 ${ORVA_SOLID_VIDEO})
  orva_test_clip(red-over-blue-3s.mp4 -f lavfi
    -i color=c=red:s=320x240:d=3,drawbox=x=0:y=120:w=320:h=120:color=blue:t=fill ${ORVA_SOLID_VIDEO})
  orva_test_clip(moving-5s.mp4 -f lavfi -i testsrc=s=320x240:d=5:r=25 ${ORVA_SOLID_VIDEO})
  orva_test_clip(tone-1s.mp3 -f lavfi -i sine=frequency=440:d=1 -c:a libmp3lame)
  # An mp4 under a name that says otherwise.
  orva_test_clip(red-1s-mp4-named.avi -f lavfi -i color=c=red:s=320x240:d=1 ${ORVA_SOLID_VIDEO}
                 -f mp4)
endif()
orva_test_file(empty.mp4 "")
orva_test_file(corrupt.mp4 "This is not a video, only text with a video's name.\n")

add_custom_target(orva_test_media DEPENDS ${ORVA_TEST_MEDIA_FILES})

# Under Wine the host's root is drive Z:; a native Windows build has a path already.
if(CMAKE_HOST_WIN32)
  set(orva_media_path "${ORVA_TEST_MEDIA_DIR}")
else()
  set(orva_media_path "Z:${ORVA_TEST_MEDIA_DIR}")
endif()
string(REPLACE "/" "\\\\" orva_media_windows_path "${orva_media_path}")
add_compile_definitions("ORVA_TEST_MEDIA_DIR=\"${orva_media_windows_path}\"")

# The test programs are made after this file is read: attach the clips to every one
# of them once the folder's targets exist.
function(orva_attach_test_media)
  get_directory_property(targets BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    if(target MATCHES "_tests$")
      add_dependencies(${target} orva_test_media)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL orva_attach_test_media)
