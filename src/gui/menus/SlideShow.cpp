/*
 * Loops through captioned pictures, fading each one in while its predecessor fades out.
 * Construction loads pictures and renders one caption for each, so the number of captions is the
 * number of slides. Updating moves the clock, the alpha and the slide indices, and drawing only
 * reads them. A show without captions skips both.
 */
#include "gui/menus/SlideShow.h"

#include "gui/app/ImageCache.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::game::gui {

using vantr::lumora::common_skin;

SlideShow::SlideShow(const std::string& path) : m_images(std::make_unique<ImageCache>())
{
    lumora::Skin& settings = *common_skin();
    if (!settings.value_exist(path, "slide_time"))
        return;
    m_slide_time = settings.float_value(path, "slide_time");
    m_folder = settings.string(path, "images_dir");
    m_fade_in_time = settings.float_value(path, "alpha_inc_time");
    m_image_position = settings.position(path + "/image");
    m_caption_position = settings.position(path + "/text");
    m_caption_size = settings.dimensions(path + "/text");
    // Numbering must have no gaps: with slide0, slide1 and slide3 present, the show has two
    // slides.
    for (int k = 0; m_images->load_image(slide_file(k)); ++k)
        m_captions.push_back(render_caption(path, k));
}

SlideShow::~SlideShow() = default;

std::string SlideShow::slide_file(int index) const
{
    return m_folder + "/slide" + std::to_string(index);
}

std::shared_ptr<Vorn::MemoryImage> SlideShow::render_caption(const std::string& path, int index) const
{
    lumora::TextSpot spot;
    spot.set_font(common_skin()->path_font(path + "/text"));
    spot.set_color(common_skin()->color(path + "/text"));
    spot.set_align_horizontal(lumora::TextSpot::kAlignCenter);
    spot.set_break_words(false);
    spot.set_position({0, 0});
    spot.set_dimensions(m_caption_size);
    spot.set_text(lumora::skin()->text(path + "/slide" + std::to_string(index)));
    // The text is rendered once into an image, which draw_slide can then fade with the same alpha
    // as the picture.
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(m_caption_size.width, m_caption_size.height);
    image->Clear();
    Vorn::Graphics g(image.get());
    spot.draw(&g);
    return image;
}

void SlideShow::update(float seconds)
{
    if (m_captions.empty())
        return;
    // A fade-in time of 0 shows the slide at once.
    m_alpha = m_fade_in_time > 0.0f ? std::min(m_alpha + 255.0f / m_fade_in_time * seconds, 255.0f) : 255.0f;
    m_time_shown += seconds;
    if (m_time_shown <= m_slide_time)
        return;
    // The outgoing index is saved before the current one moves on; with three slides, 2 wraps to
    // 0.
    m_previous = m_current;
    m_current = (m_current + 1) % slide_count();
    m_time_shown = 0.0f;
    // The fade has to be finished by the time of the change, so the slide time must be longer than
    // the fade-in time.
    if (m_alpha != 255.0f)
        expect_failed("m_slide_alpha == 255");
    m_alpha = 0.0f;
}

void SlideShow::draw(Vorn::Graphics& graphics)
{
    if (m_captions.empty())
        return;
    const int alpha = static_cast<int>(m_alpha);
    // At alpha 64 the old slide is drawn first with 191. Before the first change the index is -1,
    // and the first slide fades in alone.
    if (m_previous >= 0 && m_previous < slide_count() && alpha < 255)
        draw_slide(graphics, m_previous, 255 - alpha);
    draw_slide(graphics, m_current, alpha);
}

void SlideShow::draw_slide(Vorn::Graphics& graphics, int index, int alpha)
{
    // A copy, so the colour settings do not reach the caller's graphics.
    Vorn::Graphics g(graphics);
    g.SetColorizeImages(true);
    g.SetColor(Vorn::Color(255, 255, 255, alpha));
    if (const ImageCache::Image image = m_images->load_image(slide_file(index)))
        g.DrawImage(*image, m_image_position.x, m_image_position.y);
    else
        expect_failed("image_");
    const std::shared_ptr<Vorn::MemoryImage>& text_image = m_captions[static_cast<std::size_t>(index)];
    if (!VANTR_EXPECT(text_image))
        return;
    // Centres the image in the caption area: position 100 and width 300 give 250 - 150 = 100.
    const int x = (2 * m_caption_position.x + m_caption_size.width) / 2 - text_image->GetWidth() / 2;
    const int y = (2 * m_caption_position.y + m_caption_size.height) / 2 - text_image->GetHeight() / 2;
    g.DrawImage(*text_image, x, y);
}

} // namespace vantr::game::gui
