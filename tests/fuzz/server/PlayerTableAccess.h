#pragma once
// ServerTarget::readRecords and forgetRecords for a server that keeps its live instance in
// `Server::instance` and its players in a PlayerTable named `connectedClients`, as the game
// servers do.
#include <vector>

#include "ServerTarget.h"

namespace serverfuzz {

/// The table's records, reusing the strings already in `out`; none once the server is gone
/// (the harness reports that).
template <class Server>
void ReadPlayerTable(std::vector<RecordView>& out) {
    const Server* server = Server::instance.get();
    if (!server) {
        out.clear();
        return;
    }
    out.resize(server->connectedClients.size());
    std::size_t i = 0;
    for (const auto& record : server->connectedClients) {
        out[i].id.assign(record.id);
        out[i].from = record.remoteEP;
        ++i;
    }
}

template <class Server>
void ForgetPlayerTable() {
    if (Server* server = Server::instance.get()) server->connectedClients.clear();
}

}  // namespace serverfuzz
