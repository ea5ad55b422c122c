<!DOCTYPE html>
<html lang="<?php echo htmlspecialchars($conf['lang']) ?>">
<head>
  <title><?= $title ?> &mdash; Don't panic</title>
  <style>
    .note { color: #336; }
  </style>
</head>
<body class="<?php echo $dark ? 'dark' : 'light'; ?>">
<?php
/* The list of entries; "?>" in a string or a block comment ?> stays code. */
$feed = '<?xml version="1.0"?>';
foreach ($entries as $entry):   // one row each ?>
  <tr><td><?= $entry->name ?></td><td>&euro; <?= number_format($entry->price, 2) ?></td></tr>
<?php endforeach; ?>
<script>
  var count = <?= count($entries) ?>;  // from the server
</script>
<!-- a comment with <?php echo 'code' ?> inside -->
</body>
</html>
