#pragma once
// A game server's table of joined players: records in join order, each found by its id; the
// check that a datagram naming a player comes from that player's own endpoint; the host's own
// player; and sends to one record, to all, or to all but one, encoded once and handed to the
// kernel in as few calls as it allows, with no allocation once warm.
//
// A Record is the game's own client record; it needs `std::string id` and `IPEndPoint
// remoteEP` (where the player's join came from).
#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "DropLog.h"
#include "IPEndPoint.h"
#include "LogSummer.h"
#include "TextEncoding.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "WireMessage.h"

template <class Record>
class PlayerTable {
  public:
    using iterator = typename std::vector<Record>::iterator;
    using const_iterator = typename std::vector<Record>::const_iterator;

    // --- records, in join order ---

    Record* Find(std::string_view id) {
        const auto found = std::find_if(records_.begin(), records_.end(),
                                        [id](const Record& r) { return r.id == id; });
        return found == records_.end() ? nullptr : &*found;
    }
    const Record* Find(std::string_view id) const {
        return const_cast<PlayerTable*>(this)->Find(id);
    }
    bool contains(std::string_view id) const { return Find(id) != nullptr; }
    /// The record of `id`; throws std::out_of_range when there is none.
    Record& at(std::string_view id) {
        if (Record* record = Find(id)) return *record;
        throw std::out_of_range("no player record for \"" + DropLog::Quote(id) + "\"");
    }
    const Record& at(std::string_view id) const { return const_cast<PlayerTable*>(this)->at(id); }
    /// Appends a record (the caller made sure its id is new). The reference holds until the
    /// table next changes.
    Record& Add(Record record) { return records_.emplace_back(std::move(record)); }
    /// Removes the record of `id`; false when there is none.
    bool Remove(std::string_view id) {
        return std::erase_if(records_, [id](const Record& r) { return r.id == id; }) > 0;
    }
    void clear() { records_.clear(); }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    iterator begin() { return records_.begin(); }
    iterator end() { return records_.end(); }
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    Record& operator[](std::size_t index) { return records_[index]; }
    const Record& operator[](std::size_t index) const { return records_[index]; }
    /// The record's place in the join order (0 for the first to join).
    std::size_t IndexOf(const Record& record) const {
        return static_cast<std::size_t>(&record - records_.data());
    }

    // --- who sent it ---

    /// Players act only for themselves: the record named by field `idField` when the datagram
    /// comes from the endpoint recorded for it; otherwise null with `problem` saying why.
    Record* OfSender(const UDPEvent& event, std::size_t idField, std::string& problem) {
        if (event.pack.size() <= idField) {
            problem = "it names no player";
            return nullptr;
        }
        const std::string& id = event.pack[idField];
        Record* record = Find(id);
        if (record == nullptr) {
            problem = "no joined player has the id \"" + DropLog::Quote(id) + "\"";
            return nullptr;
        }
        if (event.anyIP != record->remoteEP) {
            problem = "player " + record->id + " joined from " + record->remoteEP.ToString();
            return nullptr;
        }
        return record;
    }
    /// How a JOIN_GAME stands against the table.
    enum class JoinStanding {
        New,            // a new id from a new endpoint: record it
        Repeated,       // the id holds a record already: nothing to do
        EndpointTaken,  // this endpoint holds a record with another id: one device, one record
    };
    JoinStanding StandingOf(std::string_view id, const IPEndPoint& from) const {
        if (contains(id)) return JoinStanding::Repeated;
        if (OfEndpoint(from)) return JoinStanding::EndpointTaken;
        return JoinStanding::New;
    }
    /// Whether a join of `id` from the event's sender may add a record. A repeated id is ignored
    /// with one summed line; an endpoint that holds another id is dropped with one line in
    /// `drops`.
    bool AdmitsJoin(const UDPEvent& event, std::string_view id, DropLog& drops) const {
        switch (StandingOf(id, event.anyIP)) {
            case JoinStanding::New:
                return true;
            case JoinStanding::Repeated:
                LogSummer::Repeat(std::string(drops.tag()) + event.name + " from " +
                                  event.anyIP.ToString() + " ignored: player " +
                                  DropLog::Quote(id) + " has joined already");
                return false;
            case JoinStanding::EndpointTaken:
                drops.Drop(event.name, event.anyIP, EndpointTakenProblem(event.anyIP),
                           DropKind::Refused);
                return false;
        }
        return false;
    }
    /// Why a join from an endpoint that holds a record is dropped.
    std::string EndpointTakenProblem(const IPEndPoint& from) const {
        const Record* record = OfEndpoint(from);
        return record ? "this device joined already as player " + DropLog::Quote(record->id)
                      : std::string();
    }

    /// The record of the endpoint, or null: one endpoint is one device.
    const Record* OfEndpoint(const IPEndPoint& endpoint) const {
        const auto found = std::find_if(records_.begin(), records_.end(),
                                        [&](const Record& r) { return r.remoteEP == endpoint; });
        return found == records_.end() ? nullptr : &*found;
    }
    /// The host's own player: the record that joined from this device's own client half.
    const Record* HostRecord(const UDPComponent& udp) const {
        const auto found = std::find_if(records_.begin(), records_.end(), [&](const Record& r) {
            return udp.IsOwnClient(r.remoteEP);
        });
        return found == records_.end() ? nullptr : &*found;
    }
    /// The host flag a leave of this record carries: the server's own knowledge, never the
    /// leaver's claim.
    static std::string_view HostFlagOf(const UDPComponent& udp, const Record& record) {
        return udp.IsOwnClient(record.remoteEP) ? Wire::kHostFlagTrue : Wire::kHostFlagFalse;
    }

    // --- sending ---

    void SendTo(UDPComponent& udp, const Record& record, std::string_view text) {
        EncodeAsciiInto(text, bytes_);
        udp.EmitToClient(std::span<const std::uint8_t>(bytes_), record.remoteEP);
    }
    void SendToAll(UDPComponent& udp, std::string_view text) { SendToAllBut(udp, nullptr, text); }
    /// Every record but `skipped` (null: every record).
    void SendToAllBut(UDPComponent& udp, const Record* skipped, std::string_view text) {
        receivers_.clear();
        for (const Record& record : records_) {
            if (&record != skipped) receivers_.push_back(record.remoteEP);
        }
        if (receivers_.empty()) return;
        EncodeAsciiInto(text, bytes_);
        udp.EmitToClients(std::span<const std::uint8_t>(bytes_), receivers_);
    }

  private:
    std::vector<Record> records_;
    std::vector<std::uint8_t> bytes_;    // the text being sent, encoded once
    std::vector<IPEndPoint> receivers_;  // and where it goes, reused
};
