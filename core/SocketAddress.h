#pragma once
// The system's form of an endpoint, for code that calls the socket functions itself.
#include <arpa/inet.h>
#include <netinet/in.h>

#include "IPEndPoint.h"

inline sockaddr_in ToSockaddr(const IPEndPoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

inline IPEndPoint FromSockaddr(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}
