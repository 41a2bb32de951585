#!/usr/bin/env python3
"""Adds translation keys to both language files: add_keys.py KEY EN AR [KEY EN AR ...].

Existing keys are overwritten with the given texts; the files stay sorted by key.
A lock file keeps concurrent runs from losing each other's keys."""
import fcntl, json, os, sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'language')
args = sys.argv[1:]
if not args or len(args) % 3:
    sys.exit('usage: add_keys.py KEY ENGLISH ARABIC [KEY ENGLISH ARABIC ...]')
os.makedirs(root, exist_ok=True)
with open(os.path.join(root, '.lock'), 'w') as lock:
    fcntl.flock(lock, fcntl.LOCK_EX)
    for lang, offset in (('en', 1), ('ar', 2)):
        path = os.path.join(root, lang + '.json')
        data = {}
        if os.path.exists(path):
            with open(path, encoding='utf-8') as f:
                data = json.load(f)
        for i in range(0, len(args), 3):
            data[args[i]] = args[i + offset]
        tmp = path + '.tmp'
        with open(tmp, 'w', encoding='utf-8') as f:
            json.dump(dict(sorted(data.items())), f, ensure_ascii=False, indent=2)
            f.write('\n')
        os.replace(tmp, path)
