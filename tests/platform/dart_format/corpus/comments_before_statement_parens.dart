void f() {
  var x = a[1 // one
  ];
  do {
    x++;
  } while (x < 3 // c
  );
  while (x < 3 // c
  ) {}
  if (x // c
  ) {}
  for (var e in l // c
  ) {}
}
