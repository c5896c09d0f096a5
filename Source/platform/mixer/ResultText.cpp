// Texts of the result codes, in code order.
#include "mixer/Mixer.h"

namespace tarn::mix {
namespace {

// Turns a numeric result code into a fixed English sentence by using the code as an index into a
// constant table. Nothing but position ties a text to its code: index 0 is the success text, 18
// gives "File not found." and 81 is the last entry, so the table holds 82 texts. An entry
// inserted, removed or moved in the middle shifts later texts to the wrong codes, so a new one
// goes at the end. A comma lost between two entries does the same, because C++ joins adjacent
// string literals into one and still compiles.
const char* const kTexts[] = {
    "No errors.",
    "Tried to call a function on a data type that does not allow this type of functionality (ie calling Sound::lock on a streaming sound).",  // 1 ERR_BADCOMMAND
    "Error trying to allocate a channel.",  // 2 ERR_CHANNEL_ALLOC
    "The specified channel has been reused to play another sound.",  // 3 ERR_CHANNEL_STOLEN
    "DMA Failure.  See debug output for more information.",  // 4 ERR_DMA
    "DSP connection error.  Connection possibly caused a cyclic dependency or connected dsps with incompatible buffer counts.",  // 5 ERR_DSP_CONNECTION
    "DSP return code from a DSP process query callback.  Tells mixer not to call the process callback and therefore not consume CPU.  Use this to optimize the DSP graph.",  // 6 ERR_DSP_DONTPROCESS
    "DSP Format error.  A DSP unit may have attempted to connect to this network with the wrong format, or a matrix may have been set with the wrong size if the target unit has a specified channel map.",  // 7 ERR_DSP_FORMAT
    "DSP is already in the mixer's DSP network. It must be removed before being reinserted or released.",  // 8 ERR_DSP_INUSE
    "DSP connection error.  Couldn't find the DSP unit specified.",  // 9 ERR_DSP_NOTFOUND
    "DSP operation error.  Cannot perform operation on this DSP as it is reserved by the system.",  // 10 ERR_DSP_RESERVED
    "DSP return code from a DSP process query callback.  Tells mixer silence would be produced from read, so go idle and not consume CPU.  Use this to optimize the DSP graph.",  // 11 ERR_DSP_SILENCE
    "DSP operation cannot be performed on a DSP of this type.",  // 12 ERR_DSP_TYPE
    "Error loading file.",  // 13 ERR_FILE_BAD
    "Couldn't perform seek operation.  This is a limitation of the medium (ie netstreams) or the file format.",  // 14 ERR_FILE_COULDNOTSEEK
    "Media was ejected while reading.",  // 15 ERR_FILE_DISKEJECTED
    "End of file unexpectedly reached while trying to read essential data (truncated?).",  // 16 ERR_FILE_EOF
    "End of current chunk reached while trying to read data.",  // 17 ERR_FILE_ENDOFDATA
    "File not found.",  // 18 ERR_FILE_NOTFOUND
    "Unsupported file or audio format.",  // 19 ERR_FORMAT
    "There is a version mismatch between the FMOD header and either the FMOD Studio library or the FMOD Low Level library.",  // 20 ERR_HEADER_MISMATCH
    "A HTTP error occurred. This is a catch-all for HTTP errors not listed elsewhere.",  // 21 ERR_HTTP
    "The specified resource requires authentication or is forbidden.",  // 22 ERR_HTTP_ACCESS
    "Proxy authentication is required to access the specified resource.",  // 23 ERR_HTTP_PROXY_AUTH
    "A HTTP server error occurred.",  // 24 ERR_HTTP_SERVER_ERROR
    "The HTTP request timed out.",  // 25 ERR_HTTP_TIMEOUT
    "FMOD was not initialized correctly to support this function.",  // 26 ERR_INITIALIZATION
    "Cannot call this command after System::init.",  // 27 ERR_INITIALIZED
    "An error occurred that wasn't supposed to.  Contact support.",  // 28 ERR_INTERNAL
    "Value passed in was a NaN, Inf or denormalized float.",  // 29 ERR_INVALID_FLOAT
    "An invalid object handle was used.",  // 30 ERR_INVALID_HANDLE
    "An invalid parameter was passed to this function.",  // 31 ERR_INVALID_PARAM
    "An invalid seek position was passed to this function.",  // 32 ERR_INVALID_POSITION
    "An invalid speaker was passed to this function based on the current speaker mode.",  // 33 ERR_INVALID_SPEAKER
    "The syncpoint did not come from this sound handle.",  // 34 ERR_INVALID_SYNCPOINT
    "Tried to call a function on a thread that is not supported.",  // 35 ERR_INVALID_THREAD
    "The vectors passed in are not unit length, or perpendicular.",  // 36 ERR_INVALID_VECTOR
    "Reached maximum audible playback count for this sound's soundgroup.",  // 37 ERR_MAXAUDIBLE
    "Not enough memory or resources.",  // 38 ERR_MEMORY
    "Can't use FMOD_OPENMEMORY_POINT on non PCM source data, or non mp3/xma/adpcm data if FMOD_CREATECOMPRESSEDSAMPLE was used.",  // 39 ERR_MEMORY_CANTPOINT
    "Tried to call a command on a 2d sound when the command was meant for 3d sound.",  // 40 ERR_NEEDS3D
    "Tried to use a feature that requires hardware support.",  // 41 ERR_NEEDSHARDWARE
    "Couldn't connect to the specified host.",  // 42 ERR_NET_CONNECT
    "A socket error occurred.  This is a catch-all for socket-related errors not listed elsewhere.",  // 43 ERR_NET_SOCKET_ERROR
    "The specified URL couldn't be resolved.",  // 44 ERR_NET_URL
    "Operation on a non-blocking socket could not complete immediately.",  // 45 ERR_NET_WOULD_BLOCK
    "Operation could not be performed because specified sound/DSP connection is not ready.",  // 46 ERR_NOTREADY
    "Error initializing output device, but more specifically, the output device is already in use and cannot be reused.",  // 47 ERR_OUTPUT_ALLOCATED
    "Error creating hardware sound buffer.",  // 48 ERR_OUTPUT_CREATEBUFFER
    "A call to a standard soundcard driver failed, which could possibly mean a bug in the driver or resources were missing or exhausted.",  // 49 ERR_OUTPUT_DRIVERCALL
    "Soundcard does not support the specified format.",  // 50 ERR_OUTPUT_FORMAT
    "Error initializing output device.",  // 51 ERR_OUTPUT_INIT
    "The output device has no drivers installed.  If pre-init, FMOD_OUTPUT_NOSOUND is selected as the output mode.  If post-init, the function just fails.",  // 52 ERR_OUTPUT_NODRIVERS
    "An unspecified error has been returned from a plugin.",  // 53 ERR_PLUGIN
    "A requested output, dsp unit type or codec was not available.",  // 54 ERR_PLUGIN_MISSING
    "A resource that the plugin requires cannot be found. (ie the DLS file for MIDI playback)",  // 55 ERR_PLUGIN_RESOURCE
    "A plugin was built with an unsupported SDK version.",  // 56 ERR_PLUGIN_VERSION
    "An error occurred trying to initialize the recording device.",  // 57 ERR_RECORD
    "Reverb properties cannot be set on this channel because a parent channelgroup owns the reverb connection.",  // 58 ERR_REVERB_CHANNELGROUP
    "Specified instance in FMOD_REVERB_PROPERTIES couldn't be set. Most likely because it is an invalid instance number or the reverb doesn't exist.",  // 59 ERR_REVERB_INSTANCE
    "The error occurred because the sound referenced contains subsounds when it shouldn't have, or it doesn't contain subsounds when it should have.  The operation may also not be able to be performed on a parent sound.",  // 60 ERR_SUBSOUNDS
    "This subsound is already being used by another sound, you cannot have more than one parent to a sound.  Null out the other parent's entry first.",  // 61 ERR_SUBSOUND_ALLOCATED
    "Shared subsounds cannot be replaced or moved from their parent stream, such as when the parent stream is an FSB file.",  // 62 ERR_SUBSOUND_CANTMOVE
    "The specified tag could not be found or there are no tags.",  // 63 ERR_TAGNOTFOUND
    "The sound created exceeds the allowable input channel count.  This can be increased using the 'maxinputchannels' parameter in System::setSoftwareFormat.",  // 64 ERR_TOOMANYCHANNELS
    "The retrieved string is too long to fit in the supplied buffer and has been truncated.",  // 65 ERR_TRUNCATED
    "Something in FMOD hasn't been implemented when it should be! contact support!",  // 66 ERR_UNIMPLEMENTED
    "This command failed because System::init or System::setDriver was not called.",  // 67 ERR_UNINITIALIZED
    "A command issued was not supported by this object.  Possibly a plugin without certain callbacks specified.",  // 68 ERR_UNSUPPORTED
    "The version number of this file format is not supported.",  // 69 ERR_VERSION
    "The specified bank has already been loaded.",  // 70 ERR_EVENT_ALREADY_LOADED
    "The live update connection failed due to the game already being connected.",  // 71 ERR_EVENT_LIVEUPDATE_BUSY
    "The live update connection failed due to the game data being out of sync with the tool.",  // 72 ERR_EVENT_LIVEUPDATE_MISMATCH
    "The live update connection timed out.",  // 73 ERR_EVENT_LIVEUPDATE_TIMEOUT
    "The requested event, bus or vca could not be found.",  // 74 ERR_EVENT_NOTFOUND
    "The Studio::System object is not yet initialized.",  // 75 ERR_STUDIO_UNINITIALIZED
    "The specified resource is not loaded, so it can't be unloaded.",  // 76 ERR_STUDIO_NOT_LOADED
    "An invalid string was passed to this function.",  // 77 ERR_INVALID_STRING
    "The specified resource is already locked.",  // 78 ERR_ALREADY_LOCKED
    "The specified resource is not locked, so it can't be unlocked.",  // 79 ERR_NOT_LOCKED
    "The specified recording driver has been disconnected.",  // 80 ERR_RECORD_DISCONNECTED
    "The length provided exceed the allowable limit.",  // 81 ERR_TOOMANYSAMPLES
};

}  // namespace

// Looks the code up directly, with no search and no state, so it needs no initialised system and
// also works after a failed start. Each path returns a pointer to a string literal: it is never
// null, stays valid for the whole run of the program, and must not be freed or written to. A code
// outside the table gets a general text, so callers can print the result without a check of their
// own. The texts carry no details of the failing call, such as a file name; a caller that wants
// them has to add them.
const char* ResultText(Result code) {
    // The count comes from the array itself, so adding a text widens the accepted range with no
    // second number to keep in step. It divides the bytes of the array by those of one pointer:
    // with 8-byte pointers, 656 / 8 = 82. This works because kTexts is a true array here; a
    // pointer to its first entry would give 1. The cast to int lets the comparison with the code
    // be made in signed numbers.
    constexpr int count = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
    // Both ends need the check, as C++ does no bounds checking on a plain array and an outside
    // index would yield an arbitrary pointer that the caller then follows as text. The count is
    // one past the last index, hence >=: with 82 entries, 81 still passes, while 82 and -1 take
    // the fallback.
    if (code < 0 || code >= count) {
        // A code that is defined without a text at the end of the table lands here as well, so
        // this answer can mean a gap in the table and not only a corrupt code.
        return "Unknown error.";
    }
    // Only 0 to count - 1 arrive here, and each of those entries is a literal, so the result needs
    // no null check.
    return kTexts[code];
}

}  // namespace tarn::mix
