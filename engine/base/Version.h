#pragma once
// The build's version, as the command line reports it.
namespace engine {
const char* VersionString();
}
