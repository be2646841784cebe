# Build settings of the game itself, compiled into zephrak_game.

# The preference store enciphers every key and value with the first 16 bytes of this text.
# Changing it makes the stores written by earlier builds unreadable (they read as a first run).
set(ZEPHRAK_AES_KEY "Zp7rK2qLx9Wm4TcA8vNe3HsB6yJd5UgF" CACHE STRING
    "preference store cipher key: 32 printable ASCII characters")
# The distribution channel: "app_store" and "website" open the shop on the first run.
set(ZEPHRAK_CHANNEL "360" CACHE STRING "distribution channel name")

string(LENGTH "${ZEPHRAK_AES_KEY}" _zephrak_key_length)
if(NOT _zephrak_key_length EQUAL 32 OR NOT ZEPHRAK_AES_KEY MATCHES "^[ -~]+$"
   OR ZEPHRAK_AES_KEY MATCHES "[\"\\\\]")
    message(FATAL_ERROR "ZEPHRAK_AES_KEY must be 32 printable ASCII characters without quotes or backslashes")
endif()
if(ZEPHRAK_CHANNEL MATCHES "[\"\\\\]")
    message(FATAL_ERROR "ZEPHRAK_CHANNEL must not contain quotes or backslashes")
endif()

if(TARGET zephrak_game)
    target_compile_definitions(zephrak_game PRIVATE
        ZEPHRAK_AES_KEY="${ZEPHRAK_AES_KEY}" ZEPHRAK_CHANNEL="${ZEPHRAK_CHANNEL}"
        ZEPHRAK_TEXTURE_KEY_WORDS=${ZEPHRAK_TEXTURE_KEY})
endif()
