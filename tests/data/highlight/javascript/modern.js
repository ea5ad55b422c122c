#!/usr/bin/env node
'use strict';
/**
 * Watches a folder and reports changed files.
 * A block comment runs over lines; a // inside it is not a comment of its own.
 */
import { readFile } from 'node:fs/promises';
import path from "node:path";

const TRAILING_SLASHES = /\/*$/;
const WORDS = /[\w$]+|[/\]]/giu;
const RATIO = 3 / 4, LIMIT = 0x1F_FF, BIG = 9_007_199_254_740_993n, SMALL = .5e-3;

export class Watcher extends EventTarget {
  #seen = new Map();
  static defaults = { depth: 2, ignore: null, verbose: false };

  constructor(root, options = {}) {
    super();
    this.root = root.replace(TRAILING_SLASHES, '');
    this.options = { ...Watcher.defaults, ...options };
  }

  async *changes(files) {
    for await (const file of files) {
      const text = await readFile(path.join(this.root, file), 'utf8');
      if (this.#seen.get(file) === text) continue;
      this.#seen.set(file, text);
      yield `${file} changed:
  ${text.length} characters, ${text.split(/\r?\n/).length} lines \` quoted`;
    }
  }

  describe() {
    const label = "it's a \"watcher\"";
    const joined = 'first part, \
second part';
    return typeof this.options.depth === 'number' && !(this instanceof Array)
      ? `${label} at ${this.root}` : void 0;
  }
}

function* counter(limit) {
  let i = 0;
  do { yield i++; } while (i < limit);
}

try {
  const total = [1, 2, 3].map((x) => x * 2).reduce((a, b) => a + b, 0) / RATIO;
  switch (total % 2) {
    case 0: console.log(total ?? undefined); break;
    default: throw new RangeError(`odd: ${total}`);
  }
} catch (error) {
  delete globalThis.watcher;
} finally {
  debugger;
}
