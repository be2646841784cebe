# Build settings of the game itself, compiled into zephrak_game.

# The preference store enciphers every key and value with the first 16 bytes of this text.
# Changing it makes the stores written by earlier builds unreadable (they read as a first run).
set(ZEPHRAK_AES_KEY "Zp7rK2qLx9Wm4TcA8vNe3HsB6yJd5UgF" CACHE STRING
    "preference store cipher key: 32 printable ASCII characters")
# The distribution channel: "app_store" and "website" open the shop on the first run.
set(ZEPHRAK_CHANNEL "360" CACHE STRING "distribution channel name")
# What the status check tells the update server about the game, with the channel above.
set(ZEPHRAK_GAME_VERSION "1" CACHE STRING "game version sent with the status check")
set(ZEPHRAK_PLATFORM "android" CACHE STRING "platform name sent with the status check")
# The update server the status check and the update screen ask: its base URL, under which it
# serves /update/com.quarlo.zephrak/. The default is the reference server as
# `update-server serve` starts it on this machine; a release build names the publisher's.
set(ZEPHRAK_UPDATE_SERVER "http://127.0.0.1:8080" CACHE STRING "update server base URL (http:// or https://)")

string(LENGTH "${ZEPHRAK_AES_KEY}" _zephrak_key_length)
if(NOT _zephrak_key_length EQUAL 32 OR NOT ZEPHRAK_AES_KEY MATCHES "^[ -~]+$"
   OR ZEPHRAK_AES_KEY MATCHES "[\"\\\\]")
    message(FATAL_ERROR "ZEPHRAK_AES_KEY must be 32 printable ASCII characters without quotes or backslashes")
endif()
foreach(_zephrak_setting ZEPHRAK_CHANNEL ZEPHRAK_GAME_VERSION ZEPHRAK_PLATFORM ZEPHRAK_UPDATE_SERVER)
    if(${_zephrak_setting} MATCHES "[\"\\\\]")
        message(FATAL_ERROR "${_zephrak_setting} must not contain quotes or backslashes")
    endif()
endforeach()
if(NOT ZEPHRAK_UPDATE_SERVER MATCHES "^https?://[^/]")
    message(FATAL_ERROR "ZEPHRAK_UPDATE_SERVER must be an http:// or https:// URL")
endif()

if(TARGET zephrak_game)
    target_compile_definitions(zephrak_game PRIVATE
        ZEPHRAK_AES_KEY="${ZEPHRAK_AES_KEY}" ZEPHRAK_CHANNEL="${ZEPHRAK_CHANNEL}"
        ZEPHRAK_GAME_VERSION="${ZEPHRAK_GAME_VERSION}" ZEPHRAK_PLATFORM="${ZEPHRAK_PLATFORM}"
        ZEPHRAK_UPDATE_SERVER="${ZEPHRAK_UPDATE_SERVER}"
        ZEPHRAK_TEXTURE_KEY_WORDS=${ZEPHRAK_TEXTURE_KEY})
endif()
