#pragma once
// Builds and tears down the progress services in their start-up order (the application's launch
// does the same, among its other services). Tearing down lets a test build them again from the
// same files, as a new launch would.
namespace game {

// Server configuration, adventure progress, inventory, character data (with the quests),
// achievements, then the cloud controller's Init. The equipment and shop catalogues must be
// filled first.
void StartProgressServices();
// Destroys every progress service and the cloud controller; the next use builds new ones.
void DestroyProgressServices();

}  // namespace game
