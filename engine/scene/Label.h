#pragma once

#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextHAlignment { Left, Center, Right };

// One line of TrueType text. The content size is the rendered text's box as
// SDL_ttf measures it, so it is known headless (no GL context needed) and
// matches what is drawn. Anchor (0.5, 0.5) by default. The node's colour and
// opacity tint the (white) glyphs; setScaleX stretches them horizontally.
// A font that cannot be opened logs once and the label draws nothing, with a
// zero content size.
class Label : public Node {
public:
    // `fontFile` is found through FileUtils (e.g. "calibri.ttf" or
    // "fonts/calibri.ttf") or is an absolute path; `fontSize` in pixels.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);

    // Overwrites the text (UTF-8) and re-measures.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    // Same as setColor and setOpacity together (the widgets' "text colour").
    void setTextColor(const Color4B& color);
    Color4B getTextColor() const;

    // A box larger than the text (0 keeps the measured size on that axis);
    // the text sits in it by the horizontal alignment, vertically centred.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment) { alignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return alignment_; }
    // The text's own measured box, whatever the dimensions.
    Size getTextSize() const { return textSize_; }

    void draw(Renderer& renderer, const DrawState& state) override;
    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* createInitialized(Args&&... args);
    Label();
    ~Label() override;
    using Node::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize);

private:
    TTF_Font* font() const;
    void remeasure();
    void rebuildTexture();
    // Where the text's box starts inside the content box.
    Vec2 getTextOrigin() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    Size dimensions_; // {0, 0}: fit the text
    Size textSize_;   // measured by SDL_ttf
    TextHAlignment alignment_ = TextHAlignment::Left;
    RefPtr<Texture2D> texture_; // the rendered text, made at first draw
    bool textureDirty_ = true;
};

} // namespace engine
