//! Counting words.
use std::collections::HashMap;

/// Counts each word of `text`.
#[inline]
pub fn count(text: &str) -> HashMap<&str, usize> {
    let mut counts = HashMap::new();
    for word in text.split_whitespace() {
        *counts.entry(word).or_insert(0) += 1; /* nested /* comment */ still */
    }
    let raw = r#"a "quoted" word"#;
    let c = 'x';
    counts
}
