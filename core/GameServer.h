#pragma once
// What every game server does alike when its create-server control is pressed.
class UDPComponent;

/// Opens the server half and writes the start-up lines "UDP Server listening on IP <address>
/// and port <port>" and "------- server is running -------". False when it did not open
/// (the endpoint's error line says why).
bool OpenGameServer(UDPComponent& udp);
