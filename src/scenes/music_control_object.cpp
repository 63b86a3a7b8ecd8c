#include "scenes/music_control_object.h"

#include "platform/game_object.h"

namespace Scenes {
namespace {

Platform::AudioSource* AddSource(Platform::GameObject* owner, const char* label, const char* clip, double length,
                                 bool loop, float volume) {
    auto* source = owner->AddComponent<Platform::AudioSource>();
    source->label = label;
    source->clip = clip;
    source->clipLength = length;
    source->loop = loop;
    source->volume = volume;
    return source;
}

}  // namespace

MusicControl* BuildMusicControl() {
    auto* object = Platform::GameObject::Create("MusicControl");
    // The player first: a duplicate made by a later visit to the menu is destroyed in its Awake, before
    // its sources wake.
    auto* music = object->AddComponent<MusicControl>();
    // Only the running and countdown sources are ever stopped: they loop until then.
    music->buttonSound = AddSource(object, "buttonSound", "Audio/click", 0.07, false, 1.0f);
    music->daoJiShi = AddSource(object, "daoJiShi", "Audio/countdown", 1.0, true, 0.8f);
    music->paoSound = AddSource(object, "paoSound", "Audio/run", 0.5, true, 0.6f);
    music->die = AddSource(object, "die", "Audio/die", 1.0, false, 1.0f);
    music->succeedSound = AddSource(object, "succeedSound", "Audio/succeed", 1.4, false, 1.0f);
    music->shengJiiSound = AddSource(object, "shengJiiSound", "Audio/upgrade", 1.0, false, 1.0f);
    music->huaDongSound = AddSource(object, "huaDongSound", "Audio/slide", 0.34, false, 0.8f);
    // The music loops start silent: the player fades them in.
    music->mapMusic = AddSource(object, "mapMusic", "Audio/Music/map", 24.0, true, 0.0f);
    music->levelMusic = AddSource(object, "levelMusic", "Audio/Music/level", 30.0, true, 0.0f);
    music->mapMusic->kind = music->levelMusic->kind = Platform::AudioKind::Music;
    return music;
}

}  // namespace Scenes
