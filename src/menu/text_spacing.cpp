#include "menu/text_spacing.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

HorizontalAligmentType AlignmentOf(Platform::TextAnchor anchor) {
    switch (anchor) {
        case Platform::TextAnchor::UpperLeft:
        case Platform::TextAnchor::MiddleLeft:
        case Platform::TextAnchor::LowerLeft:
            return HorizontalAligmentType::Left;
        case Platform::TextAnchor::UpperCenter:
        case Platform::TextAnchor::MiddleCenter:
        case Platform::TextAnchor::LowerCenter:
            return HorizontalAligmentType::Center;
        default:
            return HorizontalAligmentType::Right;
    }
}

}  // namespace

void TextSpacing::ModifyMesh(std::vector<Platform::UIVertex>& stream) {
    if (!isEnabledInEngine() || stream.empty()) return;
    Platform::Text* label = GetComponent<Platform::Text>();
    if (label == nullptr) {
        Platform::Log::Error("Missing Text component");
        return;
    }
    const HorizontalAligmentType alignment = AlignmentOf(label->alignment());

    // Line lengths in UTF-16 code units, split at every line feed.
    std::vector<int32_t> lengths{0};
    for (char16_t unit : label->text16()) {
        if (unit == u'\n') lengths.push_back(0);
        else ++lengths.back();
    }
    // Every line but the last also holds its line feed's quad. A text of one line is built like a
    // first line (with that extra quad) and counted like a last one: the look we want for titles.
    const size_t m = lengths.size();
    std::vector<Line> lines;
    lines.reserve(m);
    for (size_t i = 0; i < m; ++i) {
        const int32_t start = i == 0 ? 0 : lines.back().EndVertexIndex + 1;
        const bool last = i + 1 == m && m > 1;
        lines.emplace_back(start, lengths[i] + (last ? 0 : 1));
    }

    const int32_t size = static_cast<int32_t>(stream.size());
    for (size_t i = 0; i < m; ++i) {
        const Line& line = lines[i];
        const int32_t c = line.EndVertexIndex - line.StartVertexIndex + (i + 1 == m ? 6 : 0);
        for (int32_t j = line.StartVertexIndex; j <= line.EndVertexIndex; ++j) {
            if (j < 0 || j >= size) continue;
            const int32_t d = j - line.StartVertexIndex;
            float k = 0.0f;
            switch (alignment) {
                case HorizontalAligmentType::Left:
                    k = static_cast<float>(d / 6);
                    break;
                case HorizontalAligmentType::Center:
                    k = static_cast<float>(d / 6 - c / 12) + ((c / 6) % 2 == 0 ? 0.5f : 0.0f);
                    break;
                case HorizontalAligmentType::Right:
                    k = static_cast<float>((d - c) / 6 + 1);
                    break;
            }
            // All six vertices of a quad move alike, so the copies at 3 and 5 stay equal to 2 and 0.
            stream[static_cast<size_t>(j)].position.x += Spacing * k;
        }
    }
}
