#!/usr/bin/python3
"""Draws the program's own pictures into app/res/pictures as PNG files.

The pictures are committed; run this again (Debian's python3-pil and
fonts-noto-cjk) only to change them. Each is drawn four times larger and
scaled down, so its edges are smooth.
"""
import os
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
SCALE = 4
ROSEWOOD = (122, 36, 36)
ROSEWOOD_LIGHT = (176, 82, 64)
PAPER = (250, 248, 240)
INK = (40, 40, 48)
BLUE = (38, 104, 196)
GREEN = (46, 150, 70)
RED = (204, 40, 40)
GOLD = (230, 176, 40)
GREY = (120, 120, 128)
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def canvas(w, h, back=(0, 0, 0, 0)):
    im = Image.new("RGBA", (w * SCALE, h * SCALE), back)
    return im, ImageDraw.Draw(im)


def s(*v):
    return [x * SCALE for x in v]


def finish(im, w, h, name, opaque=None):
    small = im.resize((w, h), Image.LANCZOS)
    if opaque is not None:
        back = Image.new("RGBA", (w, h), opaque + (255,))
        back.alpha_composite(small)
        small = back.convert("RGB")
    small.save(os.path.join(HERE, name), optimize=True)


def sheet(d, x, y, w, h, width=1):
    d.rectangle(s(x, y, x + w, y + h), fill=PAPER, outline=INK, width=width * SCALE)


# --- glyphs of 16 x 16, one per command -----------------------------------
def g_new(d):
    sheet(d, 3, 1, 10, 14)
    d.polygon(s(9, 1, 13, 5, 9, 5), fill=GREY)


def g_open(d):
    d.polygon(s(1, 4, 6, 4, 7, 6, 14, 6, 14, 14, 1, 14), fill=GOLD, outline=INK)
    d.polygon(s(3, 8, 15, 8, 13, 14, 1, 14), fill=(246, 206, 90), outline=INK)


def g_save(d):
    d.rectangle(s(1, 1, 14, 14), fill=BLUE, outline=INK, width=SCALE)
    d.rectangle(s(4, 2, 11, 6), fill=PAPER)
    d.rectangle(s(4, 9, 11, 14), fill=(210, 210, 216))


def g_add(d):
    sheet(d, 1, 1, 9, 12)
    d.rectangle(s(10, 7, 12, 15), fill=GREEN)
    d.rectangle(s(7, 10, 15, 12), fill=GREEN)


def g_add_folder(d):
    d.polygon(s(1, 3, 5, 3, 6, 5, 12, 5, 12, 12, 1, 12), fill=GOLD, outline=INK)
    d.rectangle(s(11, 8, 13, 15), fill=GREEN)
    d.rectangle(s(8, 10, 15, 12), fill=GREEN)


def g_delete(d):
    d.line(s(3, 3, 13, 13), fill=RED, width=3 * SCALE)
    d.line(s(13, 3, 3, 13), fill=RED, width=3 * SCALE)


def g_up(d):
    d.polygon(s(8, 2, 14, 9, 10, 9, 10, 14, 6, 14, 6, 9, 2, 9), fill=BLUE, outline=INK)


def g_down(d):
    d.polygon(s(8, 14, 14, 7, 10, 7, 10, 2, 6, 2, 6, 7, 2, 7), fill=BLUE, outline=INK)


def g_sort(d):
    for i, w in enumerate((12, 9, 6, 3)):
        d.rectangle(s(1, 2 + 3.5 * i, 1 + w, 4 + 3.5 * i), fill=BLUE)
    d.polygon(s(12, 14, 15, 10, 9, 10), fill=INK)


def g_select_all(d):
    for y in (1, 6, 11):
        d.rectangle(s(1, y, 5, y + 4), fill=PAPER, outline=INK, width=SCALE // 2)
        d.line(s(2, y + 2, 3, y + 3.5, 5, y + 0.5), fill=GREEN, width=SCALE)
        d.line(s(7, y + 2, 15, y + 2), fill=INK, width=SCALE)


def g_plot(d):
    d.rectangle(s(4, 1, 12, 6), fill=PAPER, outline=INK, width=SCALE // 2)
    d.rounded_rectangle(s(1, 6, 15, 12), radius=SCALE, fill=GREY, outline=INK)
    d.rectangle(s(4, 10, 12, 15), fill=PAPER, outline=INK, width=SCALE // 2)
    d.ellipse(s(12, 7.5, 13.5, 9), fill=GREEN)


def g_count(d):
    sheet(d, 5, 1, 9, 10)
    sheet(d, 3, 3, 9, 10)
    sheet(d, 1, 5, 9, 10)
    d.text(s(3, 6), "#", fill=BLUE, font=ImageFont.truetype(CJK_BOLD, 8 * SCALE))


def g_purge(d):
    d.line(s(12, 1, 7, 9), fill=ROSEWOOD, width=2 * SCALE)
    d.polygon(s(4, 8, 10, 10, 8, 15, 1, 13), fill=GOLD, outline=INK)


def g_replace(d):
    f = ImageFont.truetype(CJK_BOLD, 9 * SCALE)
    d.text(s(0, -1), "A", fill=INK, font=f)
    d.text(s(8, 5), "B", fill=BLUE, font=f)
    d.line(s(6, 12, 2, 12, 2, 9), fill=RED, width=SCALE)


def g_xref(d):
    d.rounded_rectangle(s(1, 5, 9, 11), radius=3 * SCALE, outline=BLUE, width=2 * SCALE)
    d.rounded_rectangle(s(7, 5, 15, 11), radius=3 * SCALE, outline=INK, width=2 * SCALE)


def g_run(d):
    d.rectangle(s(1, 2, 15, 14), fill=INK)
    d.polygon(s(5, 5, 11, 8, 5, 11), fill=GREEN)


def g_user(d):
    d.ellipse(s(3, 3, 13, 13), outline=ROSEWOOD, width=3 * SCALE)
    for x0, y0, x1, y1 in ((7, 0, 9, 4), (7, 12, 9, 16), (0, 7, 4, 9), (12, 7, 16, 9)):
        d.rectangle(s(x0, y0, x1, y1), fill=ROSEWOOD)


def g_help(d):
    d.ellipse(s(1, 1, 15, 15), fill=BLUE)
    d.text(s(4.5, 0), "?", fill=PAPER, font=ImageFont.truetype(CJK_BOLD, 12 * SCALE))


def g_options(d):
    for i, x in enumerate((4, 8, 12)):
        d.line(s(x, 2, x, 14), fill=INK, width=SCALE)
        k = (5, 10, 7)[i]
        d.rectangle(s(x - 2, k - 1.5, x + 2, k + 1.5), fill=BLUE)


def g_load(d):
    d.rectangle(s(3, 6, 13, 13), fill=GREY, outline=INK, width=SCALE // 2)
    d.rectangle(s(5, 1, 7, 6), fill=INK)
    d.rectangle(s(9, 1, 11, 6), fill=INK)
    d.line(s(8, 13, 8, 16), fill=INK, width=2 * SCALE)


def g_sign(d):
    d.line(s(1, 13, 4, 10, 6, 12, 9, 9, 11, 13, 15, 11), fill=BLUE, width=SCALE)
    d.polygon(s(9, 7, 14, 1, 16, 3, 11, 9), fill=ROSEWOOD)


GLYPHS = {
    32785: g_new, 32784: g_open, 32782: g_save, 32777: g_add, 32804: g_add_folder,
    32778: g_delete, 32779: g_up, 32780: g_down, 32811: g_sort, 32781: g_select_all,
    32786: g_plot, 32815: g_count, 32775: g_purge, 32798: g_replace, 32803: g_xref,
    32795: g_run, 32796: g_user, 32814: g_help, 32848: g_options, 32822: g_load,
    32846: g_sign,
}

TOOLBARS = {
    128: [32785, 32784, 32782, 32777, 32804, 32778, 32779, 32780, 32811, 32781,
          32786, 32815, 32775, 32798, 32803, 32795, 32796],
    129: [32785, 32784, 32782, 32777, 32804, 32778, 32779, 32780, 32811, 32781,
          32786, 32775, 32798, 32803, 32814, 32848, 32822, 32815, 32796, 32846],
}


def toolbar(rid, ids):
    im, d = canvas(16 * len(ids), 16)
    for i, cid in enumerate(ids):
        one, od = canvas(16, 16)
        GLYPHS[cid](od)
        im.alpha_composite(one, (i * 16 * SCALE, 0))
    finish(im, 16 * len(ids), 16, "toolbar-%d.png" % rid)


def icon_program():
    im, d = canvas(32, 32)
    d.rounded_rectangle(s(1, 1, 31, 31), radius=6 * SCALE, fill=ROSEWOOD, outline=(80, 20, 20), width=SCALE)
    for i in range(3):
        sheet(d, 7 + 3 * i, 5 + 3 * i, 14, 18)
    d.line(s(15, 18, 24, 18), fill=BLUE, width=SCALE)
    d.line(s(15, 21, 21, 21), fill=BLUE, width=SCALE)
    d.rectangle(s(17, 23, 26, 25), fill=ROSEWOOD_LIGHT)
    finish(im, 32, 32, "icon-135.png")


def icon_information():
    im, d = canvas(32, 32)
    d.ellipse(s(1, 1, 31, 31), fill=BLUE, outline=(20, 60, 130), width=SCALE)
    d.ellipse(s(14, 6, 18, 10), fill=PAPER)
    d.rounded_rectangle(s(14, 12, 18, 26), radius=SCALE, fill=PAPER)
    finish(im, 32, 32, "icon-21040.png")


def icon_tip():
    im, d = canvas(16, 16)
    d.ellipse(s(3, 1, 13, 11), fill=GOLD, outline=INK, width=SCALE // 2)
    d.rectangle(s(6, 11, 10, 14), fill=GREY, outline=INK, width=SCALE // 2)
    d.line(s(8, 4, 8, 9), fill=PAPER, width=SCALE)
    finish(im, 16, 16, "icon-21042.png")


def bitmap_step():
    im, d = canvas(16, 16)
    d.ellipse(s(1, 1, 15, 15), fill=GREEN, outline=(20, 90, 40), width=SCALE // 2)
    d.polygon(s(6, 4, 11, 8, 6, 12), fill=PAPER)
    finish(im, 16, 16, "bitmap-134.png")


def bitmap_colors():
    # Ten images of 16 x 16 on white, which the colour combo takes as transparent.
    im, d = canvas(160, 16, (255, 255, 255, 255))
    for i in range(10):
        x = 16 * i
        if i == 0:      # by layer: three stacked sheets
            for k in range(3):
                d.polygon(s(x + 2, 9 - 3 * k, x + 8, 6 - 3 * k, x + 14, 9 - 3 * k, x + 8, 12 - 3 * k),
                          fill=(150 + 30 * k, 180, 220), outline=INK)
        elif i == 1:    # by block: a cube
            d.polygon(s(x + 3, 5, x + 8, 2, x + 13, 5, x + 8, 8), fill=(200, 200, 208), outline=INK)
            d.polygon(s(x + 3, 5, x + 8, 8, x + 8, 14, x + 3, 11), fill=(150, 150, 160), outline=INK)
            d.polygon(s(x + 13, 5, x + 8, 8, x + 8, 14, x + 13, 11), fill=(110, 110, 120), outline=INK)
        elif i == 8:    # black and white
            d.rectangle(s(x + 2, 2, x + 13, 13), fill=(254, 254, 254), outline=INK)
            d.polygon(s(x + 2, 2, x + 13, 2, x + 2, 13), fill=(0, 0, 0))
        elif i == 9:    # custom: a small palette
            for k, c in enumerate(((255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0))):
                d.rectangle(s(x + 2 + 6 * (k % 2), 2 + 6 * (k // 2), x + 7 + 6 * (k % 2), 7 + 6 * (k // 2)),
                            fill=c, outline=INK)
        else:
            c = [(255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255), (0, 0, 255), (255, 0, 255)][i - 2]
            d.rectangle(s(x + 2, 2, x + 13, 13), fill=c, outline=INK)
    finish(im, 160, 16, "bitmap-17005.png", opaque=(255, 255, 255))


def bitmap_splash():
    w, h = 400, 240
    im, d = canvas(w, h, ROSEWOOD + (255,))
    for y in range(h * SCALE):
        t = y / (h * SCALE)
        c = tuple(int(a + (b - a) * t) for a, b in zip(ROSEWOOD_LIGHT, (70, 18, 22)))
        d.line((0, y, w * SCALE, y), fill=c)
    for i in range(4):
        sheet(d, 36 + 12 * i, 52 + 10 * i, 76, 100, width=1)
    d.line(s(72, 110, 140, 110), fill=BLUE, width=2 * SCALE)
    d.line(s(72, 124, 124, 124), fill=BLUE, width=2 * SCALE)
    d.text(s(176, 82), "紫檀木批量处理系统", fill=PAPER, font=ImageFont.truetype(CJK_BOLD, 24 * SCALE))
    d.text(s(178, 122), "Runvale for Linux", fill=(240, 214, 190), font=ImageFont.truetype(CJK, 14 * SCALE))
    d.line(s(176, 150, 376, 150), fill=GOLD, width=SCALE)
    d.text(s(178, 158), "紫檀木工作室", fill=(240, 214, 190), font=ImageFont.truetype(CJK, 12 * SCALE))
    finish(im, w, h, "bitmap-114.png", opaque=ROSEWOOD)


def bitmap_list_status():
    # Four dots of 16 x 16 on white, which the list's image list takes as
    # transparent: processed, failed, being processed, not processed.
    im, d = canvas(64, 16)
    dots = ((GREEN, (20, 90, 40)), (RED, (120, 20, 20)), ((150, 60, 190), (80, 30, 110)), (BLUE, (20, 60, 130)))
    for i, (fill, rim) in enumerate(dots):
        x = 16 * i
        d.ellipse(s(x + 3, 3, x + 13, 13), fill=fill, outline=rim, width=SCALE)
        # A shine that is never pure white, so the mask leaves it.
        d.ellipse(s(x + 5.5, 5, x + 8.5, 8), fill=(236, 236, 240))
    finish(im, 64, 16, "bitmap-139.png", opaque=(255, 255, 255))


def bitmap_head_arrows():
    # The header's sort arrows on white: 0 points down, 1 points up.
    im, d = canvas(32, 16)
    d.polygon(s(3, 5, 13, 5, 8, 11), fill=GREY)
    d.polygon(s(19, 11, 29, 11, 24, 5), fill=GREY)
    finish(im, 32, 16, "bitmap-140.png", opaque=(255, 255, 255))


def bitmap_tip():
    # The tip dialog's light bulb, 40 x 53 on the white of its frame.
    im, d = canvas(40, 53, (255, 255, 255, 255))
    for r, c in ((16, (255, 244, 196)), (12, GOLD)):
        d.ellipse(s(20 - r, 22 - r, 20 + r, 22 + r), fill=c)
    d.ellipse(s(9, 9, 31, 31), fill=(255, 214, 60), outline=INK, width=SCALE)
    d.line(s(17, 30, 17, 38), fill=INK, width=SCALE)
    d.line(s(23, 30, 23, 38), fill=INK, width=SCALE)
    for y in (38, 42, 46):
        d.rounded_rectangle(s(14, y, 26, y + 3), radius=SCALE, fill=GREY, outline=INK, width=SCALE // 2)
    d.arc(s(13, 13, 25, 25), 200, 260, fill=PAPER, width=2 * SCALE)
    finish(im, 40, 53, "bitmap-102.png", opaque=(255, 255, 255))


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    for rid, ids in TOOLBARS.items():
        toolbar(rid, ids)
    icon_program()
    icon_information()
    icon_tip()
    bitmap_step()
    bitmap_colors()
    bitmap_splash()
    bitmap_list_status()
    bitmap_head_arrows()
    bitmap_tip()
