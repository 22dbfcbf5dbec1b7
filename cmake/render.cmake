# Window, drawing, interface, input and sound: SDL2 with an OpenGL 3.3 core context loaded through
# epoxy, SDL2_mixer for sound, stb for PNG files and the font atlas.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_library(STB_LIBRARY NAMES stb REQUIRED)

target_include_directories(vq_engine PRIVATE /usr/include/stb)
target_link_libraries(vq_engine PUBLIC SDL2::SDL2 SDL2_mixer::SDL2_mixer PkgConfig::EPOXY ${STB_LIBRARY})

# The interface font, from the system's font package.
set(VELQUOR_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "Interface font")

# Sound clips are made at build time: our synthesiser writes the effects and the music loops,
# espeak-ng speaks the voice lines. They land in <build>/clips, where the game reads them.
set(VELQUOR_CLIP_DIR "${CMAKE_BINARY_DIR}/clips")
target_compile_definitions(vq_engine PUBLIC
  VELQUOR_DEFAULT_CLIP_DIR="${VELQUOR_CLIP_DIR}"
  VELQUOR_DEFAULT_FONT="${VELQUOR_FONT_FILE}")

add_executable(velquor-synth tools/clips/Synth.cpp)
set(VELQUOR_SYNTH_CLIPS
  menuBG gameBG buttonPress levelComplete levelFail countdownTimer3 countdownTimer2 countdownTimer1
  countdownTimerEnd countdownBg CheckPoint Impact Back_From_Menu CarCrash Menu_Enter Menu_Option
  Start_Race_Sound coinEffect singleCoinsSound startAnimation1 startAnimation2 startAnimation3
  startAnimation4 startAnimation5)
set(clip_files "")
foreach(clip ${VELQUOR_SYNTH_CLIPS})
  list(APPEND clip_files "${VELQUOR_CLIP_DIR}/${clip}.wav")
endforeach()
add_custom_command(OUTPUT ${clip_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELQUOR_CLIP_DIR}
  COMMAND velquor-synth ${VELQUOR_CLIP_DIR} ${VELQUOR_SYNTH_CLIPS}
  DEPENDS velquor-synth
  COMMENT "Synthesising the sound effects and music loops")

# Voice lines: clip name and what is said.
set(VELQUOR_VOICES
  "goodJobVocal|Good job!"
  "tryAgainVocal|Try again!"
  "AreYouReady|Are you ready?"
  "dailyrewardVocalSoundEffect|Hooray! Your daily reward!"
  "cheer1|Awesome!"
  "cheer2|Amazing!"
  "cheer3|Wow, nice one!"
  "tutorialStep1|Hold gas to speed up. Let go of it, and the car rolls on."
  "tutorialStep2|Hold the arrows to steer left and right. Line up straight before each ramp and loop."
  "tutorialStep3|Brake slows the car down. The hand brake locks the rear wheels for a tight turn."
  "tutorialStep4|Boost gives a burst of speed for long jumps. The bar at the top shows what is left."
  "tutorialStep5|The camera button changes the view. Fell off? Tap retry to go back to the last checkpoint. Now drive to the finish!")
find_program(ESPEAK_NG espeak-ng)
foreach(voice ${VELQUOR_VOICES})
  string(REPLACE "|" ";" parts "${voice}")
  list(GET parts 0 clip)
  list(GET parts 1 line)
  set(out "${VELQUOR_CLIP_DIR}/${clip}.wav")
  if(ESPEAK_NG)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELQUOR_CLIP_DIR}
      COMMAND ${ESPEAK_NG} -v en-us -s 150 -p 60 -w ${out} "${line}"
      COMMENT "Speaking \"${line}\"")
  else()
    # Without a speech synthesiser the line is a short chirp, so every clip still exists.
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELQUOR_CLIP_DIR}
      COMMAND velquor-synth ${VELQUOR_CLIP_DIR} ${clip}
      DEPENDS velquor-synth)
  endif()
  list(APPEND clip_files ${out})
endforeach()
add_custom_target(velquor_clips ALL DEPENDS ${clip_files})
add_dependencies(velquor velquor_clips)
