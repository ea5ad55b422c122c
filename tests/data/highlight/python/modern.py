#!/usr/bin/env python3
"""Fetch feeds and report what changed.

The docstring runs over several lines; "quotes" and 'apostrophes' inside it
do not end it, nor does an escaped triple quote: \""" still inside.
"""
from __future__ import annotations

import asyncio
import re
from dataclasses import dataclass, field

PATTERN = re.compile(r'^(?P<key>[\w-]+)\s*=\s*"(?P<value>[^"\\]*)"$')
BANNER = b'\x89PNG\r\n'
GREETING = 'it\'s a "test"'
PATH = "C:\\temp\\new"
SQL = '''SELECT *
  FROM items -- not a Python comment
 WHERE name = 'x' '''
LONG = "first part, \
second part"
SIZES = (1_000_000, 0x1F, 0o755, 0b1010_0101, 3.14, .5, 6., 1e-5, 2.5E+10, 4j, 1e3J)


@dataclass(frozen=True)
class Feed:
    url: str
    tags: list[str] = field(default_factory=list)

    def label(self) -> str:
        return f"{self.url!r} has {len(self.tags)} tags: {', '.join(self.tags)}"


async def fetch(feed: Feed, *, retries: int = 3) -> bytes | None:
    for attempt in range(retries):
        try:
            async with session.get(feed.url) as response:  # noqa: F821
                return await response.read()
        except (OSError, asyncio.TimeoutError) as error:
            print(f"attempt {attempt}: {error}", file=sys.stderr)
        finally:
            pass
    return None


def changed(old: dict, new: dict) -> list:
    if (count := len(new)) == 0 or old is None:
        return []
    keys = [k for k in new if k not in old and not k.startswith('_')]
    assert all(isinstance(k, str) for k in keys), "keys are names"
    match count:
        case 1:
            return keys
        case _:
            return sorted(keys, key=lambda k: (new[k], k))


def numbers():
    global total
    nonlocal_value = yield from range(10)
    del nonlocal_value
    while True:
        total += 1
        if total > 10: break
        elif total < 0: continue
        else: raise ValueError(rb"bad \d")
