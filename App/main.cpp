// Entry point of the desktop game.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "App/AppController.h"
#include "App/CommandLine.h"
#include "App/DesktopServiceClients.h"
#include "App/DesktopRun.h"
#include "Game/Settings/KeychainWrapper.h"
#include "App/OnlineLaunch.h"
#include "App/ResourceFolder.h"
#include "Engine/Files/AtomicFile.h"
#include "Engine/Files/CCFileUtils.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Services/IPlatformService.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Texts/LanguageSelection.h"
#include "Game/Utils/GameVersion.h"
#include "Platform/Desktop/CloudReplyPump.h"
#include "Platform/Desktop/DataFolder.h"
#include "Platform/Desktop/DataFolderLock.h"
#include "Platform/Desktop/FileSecureItemStore.h"
#include "Platform/ServiceSettings.h"

namespace {

// The launch's desktop specifics: the secure store is a file in the data folder, and the engine
// runs the window (or the offscreen context) the command line asks for.
class DesktopAppController final : public app::AppController {
public:
    DesktopAppController(const app::CommandLine& commandLine, std::string dataFolder)
        : m_commandLine(commandLine), m_dataFolder(std::move(dataFolder)) {}

protected:
    void InstallSecureStore() override {
        game::ISecurePersister::SetInstance(
            std::make_unique<game::KeychainWrapper>(std::make_unique<platform::FileSecureItemStore>(m_dataFolder)));
    }
    int StartEngine() override { return app::RunDesktopGame(m_commandLine); }

private:
    const app::CommandLine& m_commandLine;
    std::string m_dataFolder;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = app::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 2;
    }
    if (cl->showHelp) {
        std::fputs(app::UsageText("quillmoor").c_str(), stdout);
        return 0;
    }
    if (cl->showVersion) {
        std::printf("%s %s\n", game::kGameName, game::GameVersion());
        return 0;
    }
    // Everything the command line names is checked before anything is written to the data folder.
    // The bundle: --resources, else the pack the build generates beside the executable.
    const std::string resources = cl->resourcesDir.empty() ? app::DefaultResourcesDir() : cl->resourcesDir;
    if (!app::LooksLikeResourceFolder(resources)) {
        std::fprintf(stderr, "quillmoor: no game resources in '%s' (it should hold ipad/ and ipadhd/); use --resources DIR\n",
                     resources.c_str());
        return 2;
    }
    // The screenshot replaces only a regular file (or nothing): never a device, a folder or a link.
    if (!cl->screenshot.empty()) {
        if (std::string why = engine::WhyNotReplaceable(cl->screenshot); !why.empty()) {
            std::fprintf(stderr, "quillmoor: cannot write the screenshot there: %s\n", why.c_str());
            return 2;
        }
    }
    // A folder or a pipe is no script (a folder would read as an empty one).
    if (!cl->inputScript.empty()) {
        if (std::string kind = engine::NonFileKind(cl->inputScript, true); !kind.empty()) {
            std::fprintf(stderr, "quillmoor: the input script %s is %s, not a file\n", cl->inputScript.c_str(),
                         kind.c_str());
            return 2;
        }
    }
    std::string folderError;
    std::string dataFolder = platform::ResolveDataFolder(cl->dataDir, &folderError);
    if (dataFolder.empty()) {
        std::fprintf(stderr, "quillmoor: %s\n", folderError.c_str());
        return 2;
    }
    // One game per data folder, held for the whole run: a second one would write the secure store
    // from what it loaded at its start and throw away the saves of the first.
    platform::DataFolderLock folderLock(dataFolder);
    if (!folderLock.Held()) {
        std::fprintf(stderr, "quillmoor: %s\n", folderLock.Why().c_str());
        return 1;
    }
    // Before any save is touched: without its store, every save would be set aside as untrusted.
    if (std::string why; !platform::FileSecureItemStore::IsNotALink(dataFolder, &why)) {
        std::fprintf(stderr, "quillmoor: %s\n", why.c_str());
        return 1;
    }
    // A folder made by the game is 0700; one that was already there keeps its mode.
    if (const std::string warning = platform::OpenFolderWarning(dataFolder); !warning.empty())
        std::fprintf(stderr, "quillmoor: warning: %s\n", warning.c_str());
    // Saves cut short by a crash or a kill leave their temporary files behind; with the folder
    // locked none of them is being written, and nothing else reads them.
    platform::RemoveStaleTemporaries(dataFolder);
    // The save files' digests are kept in the secure store under keys holding the file's full
    // path, and the store's payload cannot carry these characters.
    if (dataFolder.find_first_of(std::string("|;\0", 3)) != std::string::npos) {
        std::fprintf(stderr, "quillmoor: the data folder's path must not contain '|' or ';': %s\n", dataFolder.c_str());
        return 1;
    }
    std::string settingsError;
    // A damaged settings file does not keep the game from starting: its bad lines are reported and
    // left out, and what they would have set keeps its default.
    if (!platform::LoadServiceSettings(dataFolder + "services.cfg", &settingsError)) {
        size_t from = 0;
        while (from < settingsError.size()) {
            size_t to = settingsError.find('\n', from);
            if (to == std::string::npos) to = settingsError.size();
            std::fprintf(stderr, "quillmoor: %s\n", settingsError.substr(from, to - from).c_str());
            from = to + 1;
        }
    }
    // --language names the language that the platform service reports instead of the locale's;
    // keep this after the services' settings file is read, so that the command line wins.
    if (!cl->language.empty()) platform::Settings().preferredLanguage = game::PreferredLanguageCode(cl->language);
    app::DesktopServiceClients serviceClients(dataFolder, cl->headless);
    game::SetWritableFolder(dataFolder);
    // The cloud document store and scoreboard: the embedded database in the data folder.
    platform::DesktopCloud cloud(dataFolder, platform::Settings().cloudStore);
    cloud.Store().SetOffline(!platform::Settings().online);
    engine::CCFileUtils::sharedFileUtils()->setResourceRoot(resources);
    std::printf("%s %s: data in %s\n", game::kGameName, game::GameVersion(), dataFolder.c_str());
    DesktopAppController controller(*cl, dataFolder);
    int status = controller.DidFinishLaunching();
    // The services hold on to the clients: they go first.
    app::ShutDownOnlineServices();
    return status;
}
