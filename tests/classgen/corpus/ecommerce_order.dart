class KorvaneClass {
  String? orderId;
  String? createdAt;
  KorvaneClassCustomer? customer;
  List<KorvaneClassLines>? lines;
  KorvaneClassTotals? totals;
  bool? paid;

  KorvaneClass({
    this.orderId,
    this.createdAt,
    this.customer,
    this.lines,
    this.totals,
    this.paid,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    orderId = json['orderId']?.toString();
    createdAt = json['createdAt']?.toString();
    customer = json['customer'] != null
        ? KorvaneClassCustomer.fromJson(json['customer'])
        : null;
    if (json['lines'] != null) {
      lines = (json['lines'] as List)
          .map((e) => KorvaneClassLines.fromJson(e))
          .toList();
    }
    totals = json['totals'] != null
        ? KorvaneClassTotals.fromJson(json['totals'])
        : null;
    paid = json['paid'];
  }

  Map<String, dynamic> toJson() {
    return {
      'orderId': orderId,
      'createdAt': createdAt,
      'customer': customer?.toJson(),
      'lines': lines?.map((e) => e.toJson()).toList(),
      'totals': totals?.toJson(),
      'paid': paid,
    };
  }
}

class KorvaneClassCustomer {
  int? id;
  String? name;
  String? email;
  List<KorvaneClassCustomerAddresses>? addresses;

  KorvaneClassCustomer({
    this.id,
    this.name,
    this.email,
    this.addresses,
  });

  KorvaneClassCustomer.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    name = json['name']?.toString();
    email = json['email']?.toString();
    if (json['addresses'] != null) {
      addresses = (json['addresses'] as List)
          .map((e) => KorvaneClassCustomerAddresses.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'email': email,
      'addresses': addresses?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassCustomerAddresses {
  String? type;
  String? line1;
  String? city;
  String? postcode;
  bool? isDefault;

  KorvaneClassCustomerAddresses({
    this.type,
    this.line1,
    this.city,
    this.postcode,
    this.isDefault,
  });

  KorvaneClassCustomerAddresses.fromJson(Map<String, dynamic> json) {
    type = json['type']?.toString();
    line1 = json['line1']?.toString();
    city = json['city']?.toString();
    postcode = json['postcode']?.toString();
    isDefault = json['isDefault'];
  }

  Map<String, dynamic> toJson() {
    return {
      'type': type,
      'line1': line1,
      'city': city,
      'postcode': postcode,
      'isDefault': isDefault,
    };
  }
}

class KorvaneClassLines {
  String? sku;
  int? qty;
  double? unitPrice;
  KorvaneClassLinesDiscount? discount;
  List<KorvaneClassLinesOptions>? options;

  KorvaneClassLines({
    this.sku,
    this.qty,
    this.unitPrice,
    this.discount,
    this.options,
  });

  KorvaneClassLines.fromJson(Map<String, dynamic> json) {
    sku = json['sku']?.toString();
    qty = json['qty'];
    unitPrice = json['unitPrice']?.toDouble();
    discount = json['discount'] != null
        ? KorvaneClassLinesDiscount.fromJson(json['discount'])
        : null;
    if (json['options'] != null) {
      options = (json['options'] as List)
          .map((e) => KorvaneClassLinesOptions.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'sku': sku,
      'qty': qty,
      'unitPrice': unitPrice,
      'discount': discount?.toJson(),
      'options': options?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassLinesDiscount {
  String? code;
  int? percent;

  KorvaneClassLinesDiscount({
    this.code,
    this.percent,
  });

  KorvaneClassLinesDiscount.fromJson(Map<String, dynamic> json) {
    code = json['code']?.toString();
    percent = json['percent'];
  }

  Map<String, dynamic> toJson() {
    return {
      'code': code,
      'percent': percent,
    };
  }
}

class KorvaneClassLinesOptions {
  String? name;
  String? value;

  KorvaneClassLinesOptions({
    this.name,
    this.value,
  });

  KorvaneClassLinesOptions.fromJson(Map<String, dynamic> json) {
    name = json['name']?.toString();
    value = json['value']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'name': name,
      'value': value,
    };
  }
}

class KorvaneClassTotals {
  double? subtotal;
  double? tax;
  double? grand;

  KorvaneClassTotals({
    this.subtotal,
    this.tax,
    this.grand,
  });

  KorvaneClassTotals.fromJson(Map<String, dynamic> json) {
    subtotal = json['subtotal']?.toDouble();
    tax = json['tax']?.toDouble();
    grand = json['grand']?.toDouble();
  }

  Map<String, dynamic> toJson() {
    return {
      'subtotal': subtotal,
      'tax': tax,
      'grand': grand,
    };
  }
}
