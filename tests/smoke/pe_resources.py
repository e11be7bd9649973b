"""The resources of a Windows program file (PE), read with the standard library alone."""

import struct

RT_ICON = 3
RT_VERSION = 16
RT_MANIFEST = 24


def resources(path):
    """{(type, id): [data, ...]}, one data for each language, of the program at `path`;
    named entries are left out."""
    with open(path, "rb") as program:
        data = program.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("%s is no PE file" % path)
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    offset_of = None
    for i in range(sections):
        virtual_size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
        if rva <= rsrc_rva < rva + max(virtual_size, raw_size):
            def offset_of(address, rva=rva, raw=raw):
                return address - rva + raw
    if offset_of is None:
        return {}
    base = offset_of(rsrc_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield name, target

    found = {}
    for kind, types in entries(0):
        for ident, languages in entries(types & 0x7FFFFFFF):
            if kind & 0x80000000 or ident & 0x80000000:
                continue
            for _, leaf in entries(languages & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                start = offset_of(rva)
                found.setdefault((kind, ident), []).append(data[start:start + size])
    return found


def icon_images(path):
    """The images of an .ico file."""
    with open(path, "rb") as icon:
        data = icon.read()
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        images.append(data[offset:offset + size])
    return images
