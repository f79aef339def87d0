void f() {
  switch (age) {
    case null:
      return 'no age';
    case 1:
    case 2:
      return 'toddler';

    case 3: // three
      print('three');

      break;
    default:
      break;
  }
  switch (x) {}
  switch (someVeryLongExpressionName.withAnotherPropertyAccess.andAnotherOne(argumentOne)) {
    case SomeEnum.firstValueWithALongName: doSomething(); break;
    default: {
      doOther();
    }
  }
  switch (y) {
    // comment before case
    case 'a':
      x = 1;
      // comment after statement
  }
}
