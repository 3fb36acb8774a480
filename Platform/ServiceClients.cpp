#include "Platform/ServiceClients.h"

namespace platform {

ServiceClients& Clients() {
    static ServiceClients clients;
    return clients;
}

}  // namespace platform
