#pragma once
// What the server fuzz harness needs of one game server: how it joins a scene beside its
// endpoint, how to read and reset its player table, what one datagram may do to that table, and
// seeds written from the server's own message table. Each file under servers/ defines
// FuzzedServer() for one server; a new game's server is fuzzed by adding such a file.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "GameObject.h"
#include "IPEndPoint.h"

namespace serverfuzz {

/// One record of a server's player table, as the checks compare them.
struct RecordView {
    std::string id;
    IPEndPoint from;

    friend bool operator==(const RecordView&, const RecordView&) = default;
};

/// A seed: datagrams in order. Its name is its file name in the corpus.
struct Seed {
    std::string name;
    std::vector<Datagram> datagrams;
};

struct ServerTarget {
    /// Names the fuzzer, its corpus and its test.
    std::string_view name;
    /// Adds the server, and whatever it needs of its scene, to the object that holds the
    /// endpoint; returns the server component.
    std::function<engine::Component&(engine::GameObject&)> addServer;

    /// The server's records in join order, in place of what `out` held; none for a server
    /// without a table.
    std::function<void(std::vector<RecordView>& out)> readRecords;
    /// Forgets every record, so that each input starts from the table a new game starts with.
    std::function<void()> forgetRecords;
    /// What one dispatched datagram may do to the table besides leaving it or adding one record
    /// at its end: remove one record after the first `seats` (the players of a seated game leave
    /// only with the whole table), or, with `mayEmpty`, empty the table.
    std::size_t seats = 0;
    bool mayEmpty = false;
    /// Whether a frame may also remove records of its own accord, whatever it dispatched (a
    /// server that forgets players gone silent); `check` judges those.
    bool forgetsSilent = false;
    /// The server's own further checks after every frame: what is broken, or "".
    std::function<std::string()> check;

    /// Every message of the server's table alone, and sequences of them.
    std::function<std::vector<Seed>()> seeds;
};

/// ServerTarget::addServer for a server that needs nothing but its endpoint.
template <class Server>
engine::Component& AddServer(engine::GameObject& object) {
    return object.AddComponent<Server>();
}

/// The server this fuzzer drives; one file under servers/ defines it.
const ServerTarget& FuzzedServer();

}  // namespace serverfuzz
