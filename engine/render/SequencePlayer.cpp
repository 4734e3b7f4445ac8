/*
 * Playback is never ticked: Play stamps the unscaled clock and the other methods compare against
 * it. Running out leaves _playing set, so IsPlaying turns false by time alone.
 */
#include "engine/render/SequencePlayer.h"

#include "engine/content/Durations.h"
#include "engine/content/Fields.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/time/Time.h"

namespace engine {

void SequencePlayer::Play() {
    _playing = true;
    _startedAt = Time::UnscaledTime();
    ++_playCount;
}

// Stop does not freeze this; it counts on until Play restarts it.
double SequencePlayer::Elapsed() const { return _playCount > 0 ? Time::UnscaledTime() - _startedAt : 0.0; }

bool SequencePlayer::IsPlaying() const { return _playing && Elapsed() < _duration; }

void SequencePlayer::Validate(const content::ReadContext& ctx) const { content::CheckDuration(ctx, "Duration", _duration); }

void SequencePlayer::Describe(content::Fields<SequencePlayer>& fields) {
    fields.Base<Component>();
    fields.Field("Duration", &SequencePlayer::_duration);
}

} // namespace engine

TW_REGISTER_COMPONENT(engine::SequencePlayer);
