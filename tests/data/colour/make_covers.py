#!/usr/bin/python3
# Makes the colour-managed cover fixtures and, for each, the same cover
# converted to sRGB by Pillow's own decoders and its Little CMS binding: the
# picture a face loader that manages colour must come close to. Run once
# from this folder; the outputs are kept in the repository.
#   apt-get install python3-pil icc-profiles-free colord-data libgs-common libtiff-tools
import io
import os
import struct
import subprocess

from PIL import Image, ImageCms, PngImagePlugin

ICC = "/usr/share/color/icc/"
SRGB = ImageCms.createProfile("sRGB")
DEFAULT_CMYK = ICC + "ghostscript/default_cmyk.icc"  # the loader's profile for untagged CMYK


def cover():
    """64 x 96: saturated bars above smooth ramps, as print covers have."""
    img = Image.new("RGB", (64, 96))
    bars = [(230, 30, 40), (250, 200, 20), (30, 170, 70), (20, 90, 200), (150, 40, 160), (245, 245, 245),
            (15, 15, 15), (120, 120, 120)]
    for y in range(96):
        for x in range(64):
            if y < 32:
                img.putpixel((x, y), bars[x // 8])
            else:
                t = (y - 32) / 63
                img.putpixel((x, y), (int(255 * x / 63), int(255 * t), int(255 * (1 - x / 63) * (1 - t / 2))))
    return img


def profile_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def opened(profile):
    return ImageCms.getOpenProfile(profile) if isinstance(profile, str) else profile


def convert(img, source, target, mode):
    transform = ImageCms.buildTransform(opened(source), opened(target), img.mode, mode,
                                        renderingIntent=ImageCms.Intent.PERCEPTUAL)
    out = Image.new(mode, img.size)
    img.load()
    transform.transform.apply(img.im.id, out.im.id)  # without copying the profile into out.info
    return out


def reference(path, source_profile):
    """The fixture as Pillow decodes it, converted to sRGB."""
    decoded = Image.open(path)
    decoded.load()
    if source_profile is None:
        source_profile = ImageCms.ImageCmsProfile(io.BytesIO(decoded.info["icc_profile"]))
    if decoded.mode == "L":
        return convert(decoded, source_profile, SRGB, "RGB")
    return convert(decoded, source_profile, SRGB, "RGB")


def main():
    rgb = cover()
    grey = rgb.convert("L")

    # CMYK with a profile of its own, and CMYK that carries none.
    ps_cmyk = ICC + "ghostscript/ps_cmyk.icc"
    cmyk = convert(rgb, SRGB, ps_cmyk, "CMYK")
    cmyk.save("cmyk-profile.jpg", quality=95)
    in_chunks("cmyk-profile.jpg", profile_bytes(ps_cmyk), 3)
    reference("cmyk-profile.jpg", None).save("cmyk-profile-srgb.png")
    convert(rgb, SRGB, DEFAULT_CMYK, "CMYK").save("cmyk-plain.jpg", quality=95)
    reference("cmyk-plain.jpg", DEFAULT_CMYK).save("cmyk-plain-srgb.png")

    adobe = ICC + "compatibleWithAdobeRGB1998.icc"
    convert(rgb, SRGB, adobe, "RGB").save("adobe-rgb.jpg", quality=95, icc_profile=profile_bytes(adobe))
    reference("adobe-rgb.jpg", None).save("adobe-rgb-srgb.png")

    # Grey levels meant as CIE lightness, far from sRGB's curve.
    grey_l = ICC + "Gray-CIE_L.icc"
    grey.save("grey-profile.jpg", quality=95, icc_profile=profile_bytes(grey_l))
    reference("grey-profile.jpg", None).save("grey-profile-srgb.png")

    wide = ICC + "colord/ProPhotoRGB.icc"
    convert(rgb, SRGB, wide, "RGB").save("iccp.png", icc_profile=profile_bytes(wide))
    reference("iccp.png", None).save("iccp-srgb.png")

    # TIFF: CMYK without a profile, as prepress delivers it, and 16-bit
    # Adobe RGB samples with the profile embedded, LZW-compressed.
    convert(rgb, SRGB, DEFAULT_CMYK, "CMYK").save("cmyk-plain.tif", compression="tiff_lzw")
    reference("cmyk-plain.tif", DEFAULT_CMYK).save("cmyk-plain-tif-srgb.png")
    adobe_rgb = convert(rgb, SRGB, adobe, "RGB")
    write_rgb16_tiff("rgb16-adobe-raw.tif", adobe_rgb, profile_bytes(adobe))
    subprocess.run(["tiffcp", "-c", "lzw", "rgb16-adobe-raw.tif", "rgb16-adobe.tif"], check=True)
    os.remove("rgb16-adobe-raw.tif")
    convert(adobe_rgb, adobe, SRGB, "RGB").save("rgb16-adobe-srgb.png")

    # Lossless WebP with the Adobe RGB profile in its ICCP chunk.
    adobe_rgb.save("adobe-rgb.webp", lossless=True, icc_profile=profile_bytes(adobe))
    reference("adobe-rgb.webp", None).save("adobe-rgb-webp-srgb.png")

    # gAMA 1.0 and no other colour chunk: linear light with sRGB primaries.
    linear = rgb.point(lambda v: round(255 * srgb_to_linear(v / 255)))
    info = PngImagePlugin.PngInfo()
    info.add(b"gAMA", struct.pack(">I", 100000))
    linear.save("gamma-one.png", pnginfo=info)
    Image.open("gamma-one.png").point(lambda v: round(255 * linear_to_srgb(v / 255))).save("gamma-one-srgb.png")


def in_chunks(path, profile, count):
    """Embeds the profile in `count` APP2 markers after the first marker, as
    writers do with profiles larger than one marker holds."""
    with open(path, "rb") as f:
        data = f.read()
    first = 2 + 2 + struct.unpack(">H", data[4:6])[0]  # SOI, then the first marker (APP0 or APP14)
    size = -(-len(profile) // count)
    markers = b""
    for i in range(count):
        chunk = b"ICC_PROFILE\0" + bytes([i + 1, count]) + profile[i * size:(i + 1) * size]
        markers += b"\xFF\xE2" + struct.pack(">H", len(chunk) + 2) + chunk
    with open(path, "wb") as f:
        f.write(data[:first] + markers + data[first:])


def write_rgb16_tiff(path, img, profile):
    """An uncompressed big-endian TIFF of 16-bit RGB samples (each 8-bit
    level times 257) with the ICC profile, written field by field, as
    Pillow writes no 16-bit RGB."""
    w, h = img.size
    pixels = b"".join(struct.pack(">HHH", *(257 * v for v in img.getpixel((x, y)))) for y in range(h) for x in range(w))
    entries = []  # (tag, type, count, value bytes)
    pixel_at = 8
    extra_at = pixel_at + len(pixels)
    bits = struct.pack(">HHH", 16, 16, 16)
    entries_data = [(256, 4, 1, struct.pack(">I", w)), (257, 4, 1, struct.pack(">I", h)), (258, 3, 3, bits),
                    (259, 3, 1, struct.pack(">HH", 1, 0)), (262, 3, 1, struct.pack(">HH", 2, 0)),
                    (273, 4, 1, struct.pack(">I", pixel_at)), (277, 3, 1, struct.pack(">HH", 3, 0)),
                    (278, 4, 1, struct.pack(">I", h)), (279, 4, 1, struct.pack(">I", len(pixels))),
                    (34675, 7, len(profile), profile)]
    extra = b""
    for tag, kind, count, value in entries_data:
        if len(value) > 4:
            entries.append(struct.pack(">HHI", tag, kind, count) + struct.pack(">I", extra_at + len(extra)))
            extra += value + (b"\0" if len(value) % 2 else b"")
        else:
            entries.append(struct.pack(">HHI", tag, kind, count) + value.ljust(4, b"\0"))
    ifd_at = extra_at + len(extra)
    ifd = struct.pack(">H", len(entries)) + b"".join(entries) + struct.pack(">I", 0)
    with open(path, "wb") as f:
        f.write(b"MM\0*" + struct.pack(">I", ifd_at) + pixels + extra + ifd)


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def linear_to_srgb(c):
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


if __name__ == "__main__":
    main()
