// Exports of the peer module (peer.cpp and the peer_<family>.cpp files).
#pragma once

#define PEER_EXPORT extern "C" __declspec(dllexport)
